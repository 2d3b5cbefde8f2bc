// The few system calls under SafeFile, with one body per platform (posix/, win32/): open,
// read, write, flush and replace a file, the data-folder lock and the process test of a
// leftover's owner. Errors come as generic error codes (ENOENT, EACCES, ...) on every platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

namespace tarvik::native {

namespace fs = std::filesystem;

// An open file or folder (a descriptor, or a HANDLE on Windows), closed when the owner goes.
class File {
public:
    File() = default;
    explicit File(std::intptr_t handle) : handle_(handle) {}
    ~File() { close(); }
    File(File&& other) noexcept : handle_(other.release()) {}
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    std::intptr_t get() const { return handle_; }
    explicit operator bool() const { return handle_ != kNone; }
    // Closes now and tells what the system said: some file systems report a failed write-back
    // only here.
    std::error_code close();

    static constexpr std::intptr_t kNone = -1;

private:
    std::intptr_t handle_ = kNone;
    std::intptr_t release() {
        const std::intptr_t handle = handle_;
        handle_ = kNone;
        return handle;
    }
};

enum class Kind { regular, directory, other };

struct Info {
    Kind kind = Kind::other;
    std::uintmax_t size = 0;
    // The permission bits a replacement keeps (POSIX modes); 0 where the system keeps them itself.
    std::uint32_t mode = 0;
};

// Opens an existing file for reading without blocking on a pipe; a folder gives EISDIR.
std::error_code openToRead(const fs::path& file, File& out);
// Opens an existing file for writing, as an in-place write would: ENOENT when there is none.
// Without `blocking`, a pipe with no reader is refused instead of waited for.
std::error_code openToWrite(const fs::path& file, File& out, bool blocking = false);
// Creates a new file that nobody else writes to; errc::file_exists when the name is taken. It
// gets `mode` when given (an old file's, kept whole), else 0644 narrowed by the umask.
std::error_code createNew(const fs::path& file, std::optional<std::uint32_t> mode, File& out);
// Opens the file for writing, created when missing and emptied when there.
std::error_code createOrEmpty(const fs::path& file, File& out);
std::error_code infoOf(const File& file, Info& info);

// One read or write of at most `size` bytes; an interrupted call is repeated inside.
std::error_code readSome(const File& file, void* buffer, std::size_t size, std::size_t& got);
std::error_code writeSome(const File& file, const void* data, std::size_t size, std::size_t& written);
// Puts the file's bytes on the disk.
std::error_code flush(const File& file);
// Reserves `room` bytes for the file on its disk; errc::no_space_on_device (or a quota or
// size error) when the disk has less; a file system that cannot reserve room passes.
std::error_code reserve(const File& file, std::uintmax_t room);
// Cuts the file to `size` bytes.
std::error_code truncate(const File& file, std::uintmax_t size);

// Puts `replacement` in the place of `target` in one step, the old file or none.
std::error_code replace(const fs::path& replacement, const fs::path& target);
// A second name for the file; errc::file_exists when `name` is taken, another error where the
// file system has no hard links.
std::error_code hardLink(const fs::path& file, const fs::path& name);
void removeFile(const fs::path& file);
// Gives the folder `from` the name `to`; errc::file_exists when `to` is taken (an empty
// folder there may be replaced where the file system refuses an exclusive rename).
std::error_code renameNew(const fs::path& from, const fs::path& to);
// Swaps the names of two folders in one step; errc::operation_not_supported where the system
// or its file system cannot.
std::error_code exchange(const fs::path& from, const fs::path& to);
// Makes the renames in `folder` durable where the system needs that asked.
void syncFolder(const fs::path& folder);

long processId();
// True only when no process `pid` runs any more (one we may not look at is running).
bool processIsGone(long pid);

// The identity of a folder on its machine, the same for every path to it.
struct FolderId {
    std::uint64_t device = 0, file = 0;
    bool operator==(const FolderId&) const = default;
};
// Opens the folder to lock it and tells which folder it is.
std::error_code openFolder(const fs::path& folder, File& out, FolderId& id);
// Takes the exclusive lock of the opened folder (`held` may become another handle that holds
// it), waiting for another process's or not: `busy` when `wait` is false and another process
// holds it. An error when the folder cannot be locked.
std::error_code lockFolder(File& held, const FolderId& id, bool wait, bool& busy);
// Releases what lockFolder took (the handle closes after).
void unlockFolder(File& held);

}  // namespace tarvik::native
