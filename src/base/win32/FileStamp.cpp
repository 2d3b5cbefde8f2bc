// A file's stamp from one GetFileAttributesExW.
#include "base/FileStamp.h"

#include <windows.h>

namespace tarvik {

std::optional<FileStamp> fileStampOf(const std::filesystem::path& file) {
    WIN32_FILE_ATTRIBUTE_DATA info{};
    if (!GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &info)) return std::nullopt;
    // Joins two 32-bit halves into one 64-bit value. For the write time this is FILETIME's count
    // of 100-nanosecond intervals, not the nanoseconds the POSIX stamp holds.
    const auto join = [](DWORD high, DWORD low) {
        return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
    };
    return FileStamp{join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime),
                     join(info.nFileSizeHigh, info.nFileSizeLow)};
}

}  // namespace tarvik
