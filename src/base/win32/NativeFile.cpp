// The system calls under SafeFile on Windows: wide paths, FlushFileBuffers, ReplaceFileW over
// an existing file, a named mutex per data folder for the lock, and OpenProcess for a
// leftover's owner.
#include "base/NativeFile.h"

#include <windows.h>

#include <array>
#include <cwchar>
#include <string>

#include "base/FileNames.h"
#include "base/win32/SystemError.h"

namespace tarvik::native {
namespace {

HANDLE handleOf(const File& file) { return reinterpret_cast<HANDLE>(file.get()); }

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Reads and writes go in pieces a DWORD can count.
constexpr std::size_t kLargestPiece = std::size_t{1} << 30;

std::error_code opened(HANDLE handle, File& out) {
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return lastWin32Error();
    out = File(reinterpret_cast<std::intptr_t>(handle));
    return {};
}

// Windows says "path not found" when a folder on the way is a file; POSIX says ENOTDIR, which
// tells the user what is wrong.
std::error_code pathError(const fs::path& file, std::error_code error) {
    if (error != std::errc::no_such_file_or_directory) return error;
    for (fs::path folder = file.parent_path(); !folder.empty() && folder != folder.root_path();
         folder = folder.parent_path()) {
        const DWORD attributes = GetFileAttributesW(folder.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) continue;
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return std::make_error_code(std::errc::not_a_directory);
        break;
    }
    return error;
}

std::error_code createFile(const fs::path& file, DWORD access, DWORD share, DWORD disposition, DWORD flags, File& out) {
    return pathError(file, opened(CreateFileW(file.c_str(), access, share, nullptr, disposition, flags, nullptr), out));
}

bool isFolder(const fs::path& file) {
    const DWORD attributes = GetFileAttributesW(file.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool isDiskFile(const File& file) { return GetFileType(handleOf(file)) == FILE_TYPE_DISK; }

bool move(const fs::path& from, const fs::path& to, DWORD flags) {
    return MoveFileExW(from.c_str(), to.c_str(), flags) != 0;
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
    const HANDLE handle = reinterpret_cast<HANDLE>(release());
    return CloseHandle(handle) ? std::error_code{} : lastWin32Error();
}

std::error_code openToRead(const fs::path& file, File& out) {
    // Backup semantics open a folder too, which infoOf then tells apart.
    return createFile(file, GENERIC_READ, kShareAll, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, out);
}

std::error_code openToWrite(const fs::path& file, File& out, bool) {
    // Windows refuses a folder as "access denied"; the user is better told it is a folder.
    if (isFolder(file)) return std::make_error_code(std::errc::is_a_directory);
    return createFile(file, GENERIC_WRITE, kShareAll, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, out);
}

// The new file takes the folder's inherited permissions; ReplaceFileW keeps the old file's.
std::error_code createNew(const fs::path& file, std::optional<std::uint32_t>, File& out) {
    return createFile(file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, out);
}

std::error_code createOrEmpty(const fs::path& file, File& out) {
    if (isFolder(file)) return std::make_error_code(std::errc::is_a_directory);
    return createFile(file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                      out);
}

std::error_code infoOf(const File& file, Info& info) {
    if (!isDiskFile(file)) {
        info = {Kind::other, 0, 0};
        return {};
    }
    BY_HANDLE_FILE_INFORMATION status{};
    if (!GetFileInformationByHandle(handleOf(file), &status)) return lastWin32Error();
    info.kind = (status.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? Kind::directory : Kind::regular;
    info.size = (static_cast<std::uintmax_t>(status.nFileSizeHigh) << 32) | status.nFileSizeLow;
    info.mode = 0;
    return {};
}

std::error_code readSome(const File& file, void* buffer, std::size_t size, std::size_t& got) {
    DWORD n = 0;
    if (!ReadFile(handleOf(file), buffer, static_cast<DWORD>(std::min(size, kLargestPiece)), &n, nullptr))
        return lastWin32Error();
    got = n;
    return {};
}

std::error_code writeSome(const File& file, const void* data, std::size_t size, std::size_t& written) {
    DWORD n = 0;
    if (!WriteFile(handleOf(file), data, static_cast<DWORD>(std::min(size, kLargestPiece)), &n, nullptr))
        return lastWin32Error();
    written = n;
    return {};
}

std::error_code flush(const File& file) {
    return FlushFileBuffers(handleOf(file)) ? std::error_code{} : lastWin32Error();
}

std::error_code reserve(const File& file, std::uintmax_t room) {
    if (!isDiskFile(file)) return {};
    FILE_ALLOCATION_INFO allocation{};
    allocation.AllocationSize.QuadPart = static_cast<LONGLONG>(room);
    if (SetFileInformationByHandle(handleOf(file), FileAllocationInfo, &allocation, sizeof allocation)) return {};
    const DWORD error = GetLastError();
    if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL || error == ERROR_FILE_TOO_LARGE)
        return win32Error(error);
    return {};
}

std::error_code truncate(const File& file, std::uintmax_t size) {
    if (!isDiskFile(file)) return {};
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(size);
    if (!SetFilePointerEx(handleOf(file), at, nullptr, FILE_BEGIN) || !SetEndOfFile(handleOf(file)))
        return lastWin32Error();
    return {};
}

std::error_code replace(const fs::path& replacement, const fs::path& target) {
    // ReplaceFileW keeps the old file's attributes and permissions; it needs an old file, and
    // whole paths: given a bare file name ("e.json") it fails with ERROR_DIRECTORY.
    std::error_code ec;
    const fs::path whole = fs::absolute(target, ec);
    if (GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES && !ec) {
        if (ReplaceFileW(whole.c_str(), fs::absolute(replacement, ec).c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                         nullptr, nullptr))
            return {};
        if (GetLastError() != ERROR_FILE_NOT_FOUND) return lastWin32Error();  // gone meanwhile: moved below
    }
    if (move(replacement, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return {};
    return lastWin32Error();
}

std::error_code hardLink(const fs::path& file, const fs::path& name) {
    return CreateHardLinkW(name.c_str(), file.c_str(), nullptr) ? std::error_code{} : lastWin32Error();
}

void removeFile(const fs::path& file) { DeleteFileW(file.c_str()); }

std::error_code renameNew(const fs::path& from, const fs::path& to) {
    return move(from, to, MOVEFILE_WRITE_THROUGH) ? std::error_code{} : lastWin32Error();
}

// Windows has no exchange of two names in one step; SafeFile sets the old folder aside instead.
std::error_code exchange(const fs::path&, const fs::path&) {
    return std::make_error_code(std::errc::operation_not_supported);
}

// Windows writes a rename's folder entry itself; MOVEFILE_WRITE_THROUGH waits for it.
void syncFolder(const fs::path&) {}

long processId() { return static_cast<long>(GetCurrentProcessId()); }

bool processIsGone(long pid) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    // No such process gives ERROR_INVALID_PARAMETER; one we may not open is running.
    if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD code = 0;
    const bool exited = GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
    CloseHandle(process);
    return exited;
}

std::error_code openFolder(const fs::path& folder, File& out, FolderId& id) {
    File handle;
    if (auto error =
            createFile(folder, FILE_READ_ATTRIBUTES, kShareAll, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, handle))
        return error;
    BY_HANDLE_FILE_INFORMATION status{};
    if (!GetFileInformationByHandle(handleOf(handle), &status)) return lastWin32Error();
    if ((status.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return std::make_error_code(std::errc::not_a_directory);
    id = {status.dwVolumeSerialNumber,
          (static_cast<std::uint64_t>(status.nFileIndexHigh) << 32) | status.nFileIndexLow};
    out = std::move(handle);
    return {};
}

// The lock is a mutex named for the folder's identity, so every path to the folder meets the
// same one and no file is added to the user's folder. A process that dies holding it leaves it
// abandoned, which the next taker gets at once.
std::error_code lockFolder(File& held, const FolderId& id, bool wait, bool& busy) {
    std::array<wchar_t, 96> name{};
    std::swprintf(name.data(), name.size(), L"Local\\tarvik-data-folder-%016llx-%016llx",
                  static_cast<unsigned long long>(id.device), static_cast<unsigned long long>(id.file));
    File mutex;
    if (auto error = opened(CreateMutexW(nullptr, FALSE, name.data()), mutex)) return error;
    const DWORD result = WaitForSingleObject(handleOf(mutex), wait ? INFINITE : 0);
    if (result == WAIT_TIMEOUT) {
        busy = true;
        return std::make_error_code(std::errc::resource_unavailable_try_again);
    }
    if (result != WAIT_OBJECT_0 && result != WAIT_ABANDONED) return lastWin32Error();
    held = std::move(mutex);
    return {};
}

void unlockFolder(File& held) {
    ReleaseMutex(handleOf(held));
    held.close();
}

}  // namespace tarvik::native
