// Which file a path leads to, the same answer for every path to it (symbolic links, other
// spellings, hard links): the device and inode on POSIX, the volume and file index on Windows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace tarvik {

struct FileIdentity {
    std::uint64_t device = 0, file = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file or folder `path` leads to, through symbolic links; nothing when it
// leads to none (missing, a dangling link) or may not be looked at.
std::optional<FileIdentity> fileIdentityOf(const std::filesystem::path& path);

}  // namespace tarvik
