// A file's modification time and size, read in one system call: enough to tell cheaply that a
// file changed since it was last read (the skin image cache asks at every draw).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace tarvik {

struct FileStamp {
    std::int64_t modified = 0;  // in the system's own units (ns on POSIX, 100 ns on Windows)
    std::int64_t size = 0;
    bool operator==(const FileStamp&) const = default;
};

// Nothing when the file cannot be looked at (missing, no permission).
std::optional<FileStamp> fileStampOf(const std::filesystem::path& file);

}  // namespace tarvik
