// A file's identity on Windows: its volume serial number and file index, from a handle that
// only reads attributes (so a file another program holds open is looked at too).
#include "base/FileIdentity.h"

#include <windows.h>

namespace tarvik {

std::optional<FileIdentity> fileIdentityOf(const std::filesystem::path& path) {
    // Backup semantics open a folder too; without FILE_FLAG_OPEN_REPARSE_POINT links are followed.
    const HANDLE handle =
        CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(handle, &info) != 0;
    CloseHandle(handle);
    if (!known) return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

}  // namespace tarvik
