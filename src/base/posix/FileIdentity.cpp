// A file's identity from stat(2): its device and inode.
#include "base/FileIdentity.h"

#include <sys/stat.h>

namespace tarvik {

std::optional<FileIdentity> fileIdentityOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

}  // namespace tarvik
