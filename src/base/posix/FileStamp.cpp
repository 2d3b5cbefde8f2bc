// A file's stamp from one stat(2).
#include "base/FileStamp.h"

#include <sys/stat.h>

namespace tarvik {

std::optional<FileStamp> fileStampOf(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return std::nullopt;
    // The modification time becomes one 64-bit count of nanoseconds since the epoch (seconds times
    // 1e9 plus the nanosecond part), followed by the size.
    return FileStamp{static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
                     static_cast<std::int64_t>(info.st_size)};
}

}  // namespace tarvik
