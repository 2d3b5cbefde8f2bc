// Reading and replacing the data files without ever losing one: whole reads with the system's
// error, replacement through a temporary file renamed over the target (through a symbolic
// link, over the link's target), and an advisory lock on the data folder that every program
// saving there takes around its read-modify-write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>

namespace tarvik {

// Reads the whole file into `bytes`, at most `limit` bytes of it. The limit is checked as the
// bytes come, not only against the size the system tells: a file of /proc says it holds 0 bytes
// and may never end. A larger file gives errc::file_too_large, with `*size` (when given) its
// size as far as known; a missing file (or a dangling link) ENOENT, a folder EISDIR, a device
// or a pipe EINVAL. `bytes` is untouched on failure.
std::error_code readWholeFile(const std::filesystem::path& file, std::string& bytes, std::uintmax_t limit,
                              std::uintmax_t* size = nullptr);

// The file a save replaces: `file` itself, or the final target of a symbolic link. A link
// whose target does not exist gives ENOENT: it is reported, never replaced by a new file.
std::error_code replacementTarget(const std::filesystem::path& file, std::filesystem::path& target);

// Replaces the file's content: the bytes go to a temporary file with a name of this process
// beside the target, are flushed to the disk and renamed over it, so a reader sees the old
// or the new file, never a mix. An existing file that cannot be opened for writing (read
// only, immutable, a folder) is refused as an in-place write would be; the new file keeps
// the old one's permissions. Temporary files left by a killed saver are removed. The
// data-folder lock is held while it works.
std::error_code writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Keeps the file's present bytes under the first free name "<file>.bad", "<file>.bad-2", ...
// beside it (the link's target for a symbolic link), before a save replaces a file that
// could not be used: a second name for the same data, or a copy where the file system has
// no hard links. Returns the name in `kept`.
std::error_code keepBeside(const std::filesystem::path& file, std::filesystem::path& kept);

// Writes the bytes to a file that is no regular file (a device, a pipe) as it is: such a file
// is not replaced by a new one as a regular file is. Every write is checked.
std::error_code writeInPlace(const std::filesystem::path& file, std::string_view bytes);

// Creates or empties `file` and makes sure it can be written and its disk has `room` bytes
// left, before any work whose log it will hold starts: a file that cannot take the log fails
// here, not half-way. A file system that cannot reserve room passes.
std::error_code prepareLogFile(const std::filesystem::path& file, std::uintmax_t room);

// Moves a folder to a new name in one step: errc::file_exists when the name is taken (where the
// file system refuses an exclusive rename, an empty folder in the way may be replaced).
std::error_code renameFolder(const std::filesystem::path& from, const std::filesystem::path& to);
// Swaps the names of two folders, so a reader finds the old or the new one under `to`. Where
// the system cannot swap in one step (Windows; NFS, CIFS and FUSE file systems), the old `to`
// waits under a hidden name beside it meanwhile: a crash half-way loses neither folder, and
// finishExchanges sets things right. Run it under the data-folder lock.
std::error_code exchangeFolders(const std::filesystem::path& from, const std::filesystem::path& to);
// Ends the exchanges in `folder` that a crash cut short: an old folder set aside goes back under
// its name when that is free (the exchange never happened), and is removed when the new folder
// took the name. Only while no exchange runs there: under the data-folder lock.
void finishExchanges(const std::filesystem::path& folder);
// Makes the renames in `folder` durable (where the system needs that asked); best effort.
void syncFolder(const std::filesystem::path& folder);
// This process's id, for the names of its temporary files and folders.
long currentProcessId();

// An exclusive advisory lock on the folder holding `file`, held while the object lives, so
// two programs never interleave their read-modify-write of the same data files. Taking it
// again in the same thread is a no-op; when the folder cannot be opened (missing, or a file
// system without locks) the work goes ahead unlocked and fails or succeeds alone.
class DataFolderLock {
public:
    explicit DataFolderLock(const std::filesystem::path& file);
    // Takes the lock only when no other process holds it; busy() tells when one does, so a
    // command can refuse at once instead of waiting behind a window's save.
    DataFolderLock(const std::filesystem::path& file, std::try_to_lock_t);
    ~DataFolderLock();
    bool busy() const { return busy_; }
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    struct Held;
    std::unique_ptr<Held> held_;
    bool busy_ = false;

    void take(const std::filesystem::path& file, bool wait);
};

// Test seam: the reads and writes of file bytes and the moment before a new file replaces the
// old one. `read` and `write` are asked before each system call with the size it would
// take: they may make it smaller (0 for a write: the disk takes nothing) or return the error
// the call then gives. Empty functions mean the system calls and nothing.
struct FileIoHooks {
    std::function<std::error_code(std::size_t& size)> read;
    std::function<std::error_code(std::size_t& size)> write;
    std::function<void(const std::filesystem::path& target)> beforeReplace;
};
FileIoHooks& fileIoHooks();

}  // namespace tarvik
