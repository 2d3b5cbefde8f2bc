// Whole reads, atomic replacement and the data-folder lock of the data files, over the system
// calls of NativeFile (one body per platform).
#include "base/SafeFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "base/FileNames.h"
#include "base/NativeFile.h"

namespace tarvik {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr int kNameAttempts = 100;
constexpr std::uintmax_t kLargestCopy = std::uintmax_t{256} << 20;

std::error_code errorOf(std::errc code) { return std::make_error_code(code); }

std::error_code readHooked(const native::File& file, void* buffer, std::size_t size, std::size_t& got) {
    if (const auto& hook = fileIoHooks().read)
        if (auto error = hook(size)) return error;
    return native::readSome(file, buffer, size, got);
}

std::error_code writeAll(const native::File& file, std::string_view bytes) {
    while (!bytes.empty()) {
        std::size_t size = bytes.size(), written = 0;
        if (const auto& hook = fileIoHooks().write)
            if (auto error = hook(size)) return error;
        if (size > 0)
            if (auto error = native::writeSome(file, bytes.data(), size, written)) return error;
        // A write that takes nothing means the disk is full; the file is not complete.
        if (written == 0) return errorOf(std::errc::no_space_on_device);
        bytes.remove_prefix(written);
    }
    return {};
}

fs::path folderOf(const fs::path& file) {
    const fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// ".<name>.<pid>.<random>.tmp": hidden, unique to the process, tied to the file it replaces.
std::string temporaryPrefix(const fs::path& target) { return "." + utf8Of(target.filename()) + "."; }

fs::path temporaryNameFor(const fs::path& target) {
    static thread_local std::mt19937 random{std::random_device{}()};
    std::array<char, 48> tail{};
    std::snprintf(tail.data(), tail.size(), "%ld.%08x%s", native::processId(), static_cast<unsigned>(random()),
                  kTemporarySuffix.data());
    return folderOf(target) / pathFromUtf8(temporaryPrefix(target) + tail.data());
}

// A temporary file of a saver that no longer runs; ours and those of live processes stay.
bool isLeftover(std::string_view entry, std::string_view prefix) {
    if (!entry.starts_with(prefix) || !entry.ends_with(kTemporarySuffix)) return false;
    entry.remove_prefix(prefix.size());
    long pid = 0;
    const char* const last = entry.data() + entry.size();
    const auto [end, error] = std::from_chars(entry.data(), last, pid);
    if (error != std::errc{} || end == entry.data() || end == last || *end != '.' || pid <= 0) return false;
    return pid != native::processId() && native::processIsGone(pid);
}

void removeLeftovers(const fs::path& target) {
    const std::string prefix = temporaryPrefix(target);
    std::error_code ec;
    for (fs::directory_iterator it(folderOf(target), ec), end; !ec && it != end; it.increment(ec)) {
        if (isLeftover(utf8Of(it->path().filename()), prefix)) native::removeFile(it->path());
    }
}

// The old program wrote the file in place: an existing file it could not open for writing
// (read only, immutable, a folder) must still be refused, not replaced through its folder.
// Gives the existing file's permissions, or nothing when there is no file yet.
std::error_code probeWritable(const fs::path& target, std::optional<std::uint32_t>& mode) {
    native::File probe;
    if (auto error = native::openToWrite(target, probe))
        return error == std::errc::no_such_file_or_directory ? std::error_code{} : error;
    native::Info info;
    if (auto error = native::infoOf(probe, info)) return error;
    if (info.kind != native::Kind::regular) return errorOf(std::errc::invalid_argument);  // a device or a pipe
    mode = info.mode;
    return {};
}

// Writes the bytes to a new temporary file beside `target` and flushes it to the disk.
std::error_code writeTemporary(const fs::path& target, std::string_view bytes, std::optional<std::uint32_t> mode,
                               fs::path& temporary) {
    native::File out;
    for (int attempt = 0; attempt < kNameAttempts && !out; ++attempt) {
        temporary = temporaryNameFor(target);
        if (auto error = native::createNew(temporary, mode, out); error && error != std::errc::file_exists)
            return error;
    }
    if (!out) return errorOf(std::errc::file_exists);
    std::error_code error = writeAll(out, bytes);
    if (!error) error = native::flush(out);
    if (auto closed = out.close(); closed && !error) error = closed;
    if (error) native::removeFile(temporary);
    return error;
}

// Renames the complete temporary file over `target`, or removes it when that fails.
std::error_code moveInto(const fs::path& temporary, const fs::path& target) {
    if (auto error = native::replace(temporary, target)) {
        native::removeFile(temporary);
        return error;
    }
    native::syncFolder(folderOf(target));
    return {};
}

// ".old-<name>-<pid>": the folder an exchange set aside, named for the name it had.
constexpr std::string_view kAsidePrefix = ".old-";

fs::path asideNameFor(const fs::path& folder) {
    return folder.parent_path() / pathFromUtf8(std::string(kAsidePrefix) + utf8Of(folder.filename()) + "-" +
                                               std::to_string(native::processId()));
}

// The name a folder set aside had, or nothing when `entry` is no such folder.
std::optional<fs::path> setAsideFrom(const fs::path& entry) {
    const std::string name = utf8Of(entry.filename());
    const std::size_t dash = name.rfind('-');
    if (!name.starts_with(kAsidePrefix) || dash == std::string::npos || dash <= kAsidePrefix.size() ||
        dash + 1 == name.size() || name.find_first_not_of("0123456789", dash + 1) != std::string::npos)
        return std::nullopt;
    return pathFromUtf8(std::string_view(name).substr(kAsidePrefix.size(), dash - kAsidePrefix.size()));
}

// Folders this thread holds the lock of, so a nested lock of the same folder is a no-op
// instead of a wait for itself.
thread_local std::vector<native::FolderId> heldFolders;

}  // namespace

struct DataFolderLock::Held {
    native::File lock;
    native::FolderId id;
};

FileIoHooks& fileIoHooks() {
    static FileIoHooks hooks;
    return hooks;
}

std::error_code readWholeFile(const fs::path& file, std::string& bytes, std::uintmax_t limit, std::uintmax_t* size) {
    native::File in;
    if (auto error = native::openToRead(file, in)) return error;
    native::Info info;
    if (auto error = native::infoOf(in, info)) return error;
    if (info.kind == native::Kind::directory) return errorOf(std::errc::is_a_directory);
    if (info.kind != native::Kind::regular) return errorOf(std::errc::invalid_argument);
    const auto tooLarge = [&](std::uintmax_t known) {
        if (size) *size = known;
        return errorOf(std::errc::file_too_large);
    };
    if (info.size > limit) return tooLarge(info.size);
    std::string text;
    // One byte more than the file: a profile parse may add the last line's end in place.
    text.reserve(static_cast<std::size_t>(info.size) + 1);
    // Whole pieces only (a file of /proc may take no other reads): at most one piece past the
    // limit is held before the file is found too large.
    std::array<char, 65536> buffer;
    for (;;) {
        std::size_t got = 0;
        if (auto error = readHooked(in, buffer.data(), buffer.size(), got)) return error;
        if (got == 0) break;
        text.append(buffer.data(), got);
        if (text.size() > limit) return tooLarge(std::max<std::uintmax_t>(info.size, text.size()));
    }
    if (size) *size = text.size();
    bytes = std::move(text);
    return {};
}

std::error_code replacementTarget(const fs::path& file, fs::path& target) {
    std::error_code error;
    target = file;
    if (!fs::is_symlink(fs::symlink_status(file, error))) return {};
    target = fs::canonical(file, error);  // a dangling link gives ENOENT, a loop ELOOP
    return error;
}

std::error_code writeFileAtomically(const fs::path& file, std::string_view bytes) {
    const DataFolderLock lock(file);
    fs::path target;
    if (auto error = replacementTarget(file, target)) return error;
    std::optional<std::uint32_t> mode;
    if (auto error = probeWritable(target, mode)) return error;
    removeLeftovers(target);
    fs::path temporary;
    if (auto error = writeTemporary(target, bytes, mode, temporary)) return error;
    if (const auto& hook = fileIoHooks().beforeReplace) hook(target);
    return moveInto(temporary, target);
}

std::error_code keepBeside(const fs::path& file, fs::path& kept) {
    fs::path target;
    if (auto error = replacementTarget(file, target)) return error;
    native::Info info;
    {
        native::File in;
        if (auto error = native::openToRead(target, in)) return error;
        if (auto error = native::infoOf(in, info)) return error;
    }
    if (info.kind == native::Kind::directory) return errorOf(std::errc::is_a_directory);
    if (info.kind != native::Kind::regular) return errorOf(std::errc::invalid_argument);
    for (int n = 1; n <= kNameAttempts; ++n) {
        kept = target;
        kept += pathFromUtf8(n == 1 ? ".bad" : ".bad-" + std::to_string(n));
        const std::error_code linked = native::hardLink(target, kept);
        if (!linked) return {};
        if (linked == std::errc::file_exists) continue;
        // No hard links on this file system: a copy of the bytes under the free name, made in
        // memory; a file too large for that is refused (and the save with it), not lost.
        std::string copy;
        if (auto error = readWholeFile(target, copy, kLargestCopy)) return error;
        fs::path temporary;
        if (auto error = writeTemporary(kept, copy, info.mode, temporary)) return error;
        return moveInto(temporary, kept);
    }
    return errorOf(std::errc::file_exists);
}

std::error_code writeInPlace(const fs::path& file, std::string_view bytes) {
    native::File out;
    if (auto error = native::openToWrite(file, out, true)) return error;
    while (!bytes.empty()) {
        std::size_t written = 0;
        if (auto error = native::writeSome(out, bytes.data(), bytes.size(), written)) return error;
        if (written == 0) return errorOf(std::errc::io_error);
        bytes.remove_prefix(written);
    }
    return {};
}

std::error_code prepareLogFile(const fs::path& file, std::uintmax_t room) {
    native::File out;
    if (auto error = native::createOrEmpty(file, out)) return error;
    // An empty write fails where every write would (/dev/full, a read-only descriptor).
    std::size_t written = 0;
    if (auto error = native::writeSome(out, "", 0, written)) return error;
    if (auto error = native::reserve(out, room)) return error;
    return native::truncate(out, 0);
}

std::error_code renameFolder(const fs::path& from, const fs::path& to) { return native::renameNew(from, to); }

std::error_code exchangeFolders(const fs::path& from, const fs::path& to) {
    const std::error_code swapped = native::exchange(from, to);
    if (swapped != std::errc::operation_not_supported) return swapped;
    // Three renames instead of one: the old `to` steps aside under a hidden name of its own,
    // `from` takes its place, and the old one takes `from`'s name. A crash after the first
    // leaves `to` free and the old folder aside, which finishExchanges puts back; after the
    // second it leaves both, and finishExchanges removes the old one.
    const fs::path aside = asideNameFor(to);
    if (auto error = native::renameNew(to, aside)) return error;
    if (auto error = native::renameNew(from, to)) {
        native::renameNew(aside, to);
        return error;
    }
    // `from` was freed a moment ago under the lock; should it be taken all the same, the old
    // folder stays aside for finishExchanges, and `to` holds the new one either way.
    native::renameNew(aside, from);
    return {};
}

void finishExchanges(const fs::path& folder) {
    std::vector<std::pair<fs::path, fs::path>> found;  // the folder aside and its old name
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (auto name = setAsideFrom(it->path())) found.emplace_back(it->path(), folder / *name);
    for (const auto& [aside, name] : found)
        if (native::renameNew(aside, name) == std::errc::file_exists) fs::remove_all(aside, ec);
}

void syncFolder(const fs::path& folder) { native::syncFolder(folder); }

long currentProcessId() { return native::processId(); }

DataFolderLock::DataFolderLock(const fs::path& file) { take(file, true); }

DataFolderLock::DataFolderLock(const fs::path& file, std::try_to_lock_t) { take(file, false); }

void DataFolderLock::take(const fs::path& file, bool wait) {
    auto held = std::make_unique<Held>();
    if (native::openFolder(folderOf(file), held->lock, held->id)) return;
    if (std::ranges::find(heldFolders, held->id) != heldFolders.end()) return;
    if (native::lockFolder(held->lock, held->id, wait, busy_)) return;
    heldFolders.push_back(held->id);
    held_ = std::move(held);
}

DataFolderLock::~DataFolderLock() {
    if (!held_) return;
    std::erase(heldFolders, held_->id);
    native::unlockFolder(held_->lock);
}

}  // namespace tarvik
