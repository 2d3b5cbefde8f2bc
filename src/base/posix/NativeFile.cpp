// The system calls under SafeFile on POSIX systems: descriptors, fsync, rename, flock on the
// folder, and kill(pid, 0) for a leftover's owner.
#include "base/NativeFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tarvik::native {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

int fdOf(const File& file) { return static_cast<int>(file.get()); }

std::error_code opened(int fd, File& out) {
    if (fd < 0) return lastError();
    out = File(fd);
    return {};
}

}  // namespace

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = other.release();
    }
    return *this;
}

std::error_code File::close() {
    if (handle_ == kNone) return {};
    const int fd = static_cast<int>(release());
    return ::close(fd) == 0 ? std::error_code{} : lastError();
}

std::error_code openToRead(const fs::path& file, File& out) {
    // Non-blocking, so a pipe in the file's place cannot hang the program; refused after.
    return opened(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC), out);
}

std::error_code openToWrite(const fs::path& file, File& out, bool blocking) {
    return opened(::open(file.c_str(), O_WRONLY | (blocking ? 0 : O_NONBLOCK) | O_CLOEXEC), out);
}

std::error_code createNew(const fs::path& file, std::optional<std::uint32_t> mode, File& out) {
    if (auto error = opened(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644), out)) return error;
    // The mode given at creation passes through the umask; the old file's mode is kept whole.
    if (!mode || ::fchmod(fdOf(out), static_cast<mode_t>(*mode)) == 0) return {};
    const std::error_code error = lastError();
    out.close();
    removeFile(file);
    return error;
}

std::error_code createOrEmpty(const fs::path& file, File& out) {
    return opened(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666), out);
}

std::error_code infoOf(const File& file, Info& info) {
    struct stat status {};
    if (::fstat(fdOf(file), &status) != 0) return lastError();
    info.kind = S_ISREG(status.st_mode) ? Kind::regular : S_ISDIR(status.st_mode) ? Kind::directory : Kind::other;
    info.size = static_cast<std::uintmax_t>(status.st_size);
    info.mode = status.st_mode & 07777;
    return {};
}

std::error_code readSome(const File& file, void* buffer, std::size_t size, std::size_t& got) {
    for (;;) {
        const ssize_t n = ::read(fdOf(file), buffer, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return lastError();
        got = static_cast<std::size_t>(n);
        return {};
    }
}

std::error_code writeSome(const File& file, const void* data, std::size_t size, std::size_t& written) {
    for (;;) {
        const ssize_t n = ::write(fdOf(file), data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return lastError();
        written = static_cast<std::size_t>(n);
        return {};
    }
}

std::error_code flush(const File& file) { return ::fsync(fdOf(file)) == 0 ? std::error_code{} : lastError(); }

std::error_code reserve(const File& file, std::uintmax_t room) {
    const int e = ::posix_fallocate(fdOf(file), 0, static_cast<off_t>(room));
    if (e == ENOSPC || e == EDQUOT || e == EFBIG) return {e, std::generic_category()};
    return {};
}

std::error_code truncate(const File& file, std::uintmax_t size) {
    // EINVAL: not a regular file (/dev/null, a pipe), which needs no cutting.
    if (::ftruncate(fdOf(file), static_cast<off_t>(size)) != 0 && errno != EINVAL) return lastError();
    return {};
}

std::error_code replace(const fs::path& replacement, const fs::path& target) {
    return ::rename(replacement.c_str(), target.c_str()) == 0 ? std::error_code{} : lastError();
}

std::error_code hardLink(const fs::path& file, const fs::path& name) {
    return ::link(file.c_str(), name.c_str()) == 0 ? std::error_code{} : lastError();
}

void removeFile(const fs::path& file) { ::unlink(file.c_str()); }

// Network and FUSE file systems (NFS, CIFS, sshfs) refuse renameat2's flags in one of these ways.
bool flagsRefused(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

std::error_code renameNew(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
    if (!flagsRefused(errno)) return lastError();
    // Without the flag, rename(2) still never puts a folder over a file or a folder that holds
    // anything (ENOTEMPTY, EEXIST, ENOTDIR): only an empty folder can be replaced, and that
    // loses nothing.
    if (::rename(from.c_str(), to.c_str()) == 0) return {};
    const std::error_code error = lastError();
    struct stat taken {};
    return ::lstat(to.c_str(), &taken) == 0 ? std::make_error_code(std::errc::file_exists) : error;
}

std::error_code exchange(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) return {};
    return flagsRefused(errno) ? std::make_error_code(std::errc::operation_not_supported) : lastError();
}

// The rename is durable only once the folder itself is on disk; the new file is complete
// either way, so a failure here is not reported.
void syncFolder(const fs::path& folder) {
    File dir;
    if (!opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), dir)) ::fsync(fdOf(dir));
}

long processId() { return static_cast<long>(::getpid()); }

bool processIsGone(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

std::error_code openFolder(const fs::path& folder, File& out, FolderId& id) {
    if (auto error = opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), out)) return error;
    struct stat info {};
    if (::fstat(fdOf(out), &info) != 0) return lastError();
    id = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    return {};
}

std::error_code lockFolder(File& held, const FolderId&, bool wait, bool& busy) {
    while (::flock(fdOf(held), wait ? LOCK_EX : LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        busy = errno == EWOULDBLOCK && !wait;
        return lastError();
    }
    return {};
}

// Closing the last descriptor releases the lock.
void unlockFolder(File& held) { held.close(); }

}  // namespace tarvik::native
