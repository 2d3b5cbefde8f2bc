// Saving the data files ("config.bin", "str.ini", "record.ini", the desktop's KDE files): a
// write that fails part-way, two savers at once, leftovers of a killed saver and symbolic
// links. Whatever happens, the file on disk is the old one or the new one, whole.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "TempFolder.h"
#include "base/ProfileFile.h"
#include "base/SafeFile.h"
#include "macros/MacroStore.h"
#include "platform/fake/RecordingSink.h"
#include "support/Processes.h"
#ifndef _WIN32
#include "platform/linux/KdePointerSettings.h"
#endif
#include "settings/ConfigFile.h"
#include "settings/InterfaceSettings.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

Bytes bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Puts the real system calls back when a test that replaced them ends.
struct HookGuard {
    ~HookGuard() { fileIoHooks() = {}; }
};

std::set<std::string> entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

Bytes configBytes(std::uint8_t flag, std::uint8_t fill) {
    Bytes bytes(kConfigFileSize, fill);
    bytes[0] = flag;
    return bytes;
}

// One way each data file is saved; `save` runs it in `folder` and says whether it reported
// a failure. Every file starts with more than a hundred bytes, so a limit of 100 cuts it.
struct Saver {
    const char* what;
    const char* file;
    Bytes before;
    std::function<bool(const fs::path& folder)> save;
};

const std::string kPadding = "; " + std::string(200, 'x') + "\n";

std::vector<Saver> savers() {
    return {
        {"config.bin", "config.bin", configBytes(1, 0x11),
         [](const fs::path& folder) {
             ConfigFile file{folder / "config.bin"};
             platform::RecordingSink sink;
             ConfigRecord record{};
             record.lightMode = 3;
             return static_cast<bool>(SaveConfig(file, record, sink));
         }},
        {"captions of str.ini", "str.ini", bytesOf(kPadding + "[Setting-EN]\nItem1=Old\n"),
         [](const fs::path& folder) {
             Captions captions;
             captions.modeA.fill("New caption");
             return static_cast<bool>(SaveCaptions(folder / "str.ini", "Setting-EN", captions));
         }},
        {"macro of record.ini", "record.ini", bytesOf(kPadding + "[Jump]\nItemCount=1\nItem0=old\n"),
         [](const fs::path& folder) {
             const std::vector<std::string> lines(20, "a new macro line");
             return static_cast<bool>(SaveMacroLines(folder / "record.ini", "Jump", lines));
         }},
#ifndef _WIN32
        {"KDE's kdeglobals", "kdeglobals", bytesOf(kPadding + "[KDE]\nWheelScrollLines=5\n"),
         [](const fs::path& folder) {
             platform::KdePointerSettings kde(folder, {});
             return kde.setWheelScrollLines(7).status != platform::PointerStatus::ok;
         }},
#endif
    };
}

#ifndef _WIN32
// A child process saves under a file-size limit of 100 bytes, so the write stops short
// with EFBIG as on a full disk; it exits 0 when the save said it failed.
bool failsUnderSizeLimit(const Saver& saver, const fs::path& folder) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(saver.save(folder) ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#endif

// The disk fills after half of the bytes: a short write, then ENOSPC.
bool failsOnFullDisk(const Saver& saver, const fs::path& folder) {
    const HookGuard guard;
    std::size_t room = 0;
    bool measured = false;
    fileIoHooks().write = [&](std::size_t& size) -> std::error_code {
        if (!measured) room = size / 2, measured = true;
        if (room == 0) return std::make_error_code(std::errc::no_space_on_device);
        size = std::min(size, room);
        room -= size;
        return {};
    };
    return saver.save(folder);
}

// The disk takes nothing at all: write returns 0 instead of an error.
bool failsWhenWriteTakesNothing(const Saver& saver, const fs::path& folder) {
    const HookGuard guard;
    fileIoHooks().write = [](std::size_t& size) -> std::error_code {
        size = 0;
        return {};
    };
    return saver.save(folder);
}

TEST(SafeSave, AWriteThatFailsPartWayLeavesEveryFileWholeAndIsReported) {
    const std::pair<const char*, bool (*)(const Saver&, const fs::path&)> failures[] = {
#ifndef _WIN32
        {"file-size limit", failsUnderSizeLimit},  // fork and rlimit: POSIX only
#endif
        {"disk full after half", failsOnFullDisk},
        {"write takes nothing", failsWhenWriteTakesNothing},
    };
    for (const auto& saver : savers()) {
        for (const auto& [how, fail] : failures) {
            SCOPED_TRACE(std::string(saver.what) + ", " + how);
            test::TempFolder folder;
            test::writeBytes(folder / saver.file, saver.before);
            EXPECT_TRUE(fail(saver, folder.path())) << "the failed save was not reported";
            EXPECT_EQ(test::readBytes(folder / saver.file), saver.before);
            EXPECT_EQ(entries(folder.path()), std::set<std::string>{saver.file}) << "a temporary file was left";
        }
    }
}

TEST(SafeSave, EverySaverStillWritesWholeFilesWhenNothingFails) {
    for (const auto& saver : savers()) {
        SCOPED_TRACE(saver.what);
        test::TempFolder folder;
        test::writeBytes(folder / saver.file, saver.before);
        EXPECT_FALSE(saver.save(folder.path()));
        EXPECT_NE(test::readBytes(folder / saver.file), saver.before);
        EXPECT_EQ(entries(folder.path()), std::set<std::string>{saver.file});
    }
}

// Thread one saves and stops between writing its temporary file and renaming it; thread two
// saves meanwhile. Two savers never interleave: the second waits for the first to finish,
// so the second's record is the one on disk, whole.
TEST(SafeSave, TwoSaversInterleavedLeaveTheLaterRecordWhole) {
    const HookGuard guard;
    test::TempFolder folder;
    test::writeBytes(folder / "config.bin", configBytes(0, 0x00));
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> replacing;  // which saver reached the rename, in order
    bool released = false;
    thread_local int saverId = 0;
    fileIoHooks().beforeReplace = [&](const fs::path&) {
        std::unique_lock lock(mutex);
        replacing.push_back(saverId);
        changed.notify_all();
        if (saverId == 1) changed.wait(lock, [&] { return released; });
    };
    const auto save = [&](int id, std::uint8_t lightMode) {
        saverId = id;
        ConfigFile file{folder / "config.bin"};
        platform::RecordingSink sink;
        ConfigRecord record{};
        record.lightMode = lightMode;
        EXPECT_FALSE(SaveConfig(file, record, sink)) << "saver " << id;
    };
    std::thread first(save, 1, 1);
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return !replacing.empty(); });
    }
    std::thread second(save, 2, 2);
    {
        // A second saver that does not wait would reach its rename now; give it the chance.
        std::unique_lock lock(mutex);
        changed.wait_for(lock, std::chrono::milliseconds(300), [&] { return replacing.size() > 1; });
        released = true;
        changed.notify_all();
    }
    first.join();
    second.join();
    EXPECT_EQ(replacing, (std::vector<int>{1, 2}));
    const Bytes saved = test::readBytes(folder / "config.bin");
    ASSERT_EQ(saved.size(), kConfigFileSize);
    EXPECT_EQ(saved[0], 1);
    EXPECT_EQ(saved[1 + 1947], 2) << "the later saver's record";
    EXPECT_EQ(entries(folder.path()), std::set<std::string>{"config.bin"});
}

TEST(SafeSave, LeftoversOfAKilledSaverAreRemovedNeverRead) {
    test::TempFolder folder;
    test::writeBytes(folder / "config.bin", configBytes(1, 0x22));
    const long gone = test::endedProcessId(), running = test::otherRunningProcessId();
    ASSERT_GT(gone, 0);
    ASSERT_GT(running, 0);
    const std::string dead = ".config.bin." + std::to_string(gone) + ".0badf00d.tmp";
    const std::string live = ".config.bin." + std::to_string(running) + ".0badf00d.tmp";
    test::writeBytes(folder / dead, Bytes(7, 0xEE));
    test::writeBytes(folder / live, Bytes(7, 0xEE));

    ConfigFile file{folder / "config.bin"};
    platform::RecordingSink sink;
    ConfigRecord record{};
    EXPECT_EQ(ReadConfigFile(file, record).status, ConfigLoad::Status::Loaded);
    EXPECT_EQ(record.lightMode, 0x22);
    record.lightMode = 5;
    ASSERT_FALSE(SaveConfig(file, record, sink));
    EXPECT_EQ(entries(folder.path()), (std::set<std::string>{"config.bin", live}));
    EXPECT_EQ(test::readBytes(folder / "config.bin")[1 + 1947], 5);
}

// Dotfile managers keep the data files as links into their own folder: a save writes the
// link's target and the link stays; a link to nothing is reported and left alone.
TEST(SafeSave, ASymbolicLinkStaysAndItsTargetIsReplaced) {
#ifdef _WIN32
    GTEST_SKIP() << "this C++ library cannot make symbolic links on Windows";
#endif
    for (const auto& saver : savers()) {
        SCOPED_TRACE(saver.what);
        test::TempFolder root;
        const fs::path data = root / "data", dotfiles = root / "dotfiles";
        fs::create_directories(data);
        test::writeBytes(dotfiles / saver.file, saver.before);
        const fs::path link = fs::path("..") / "dotfiles" / saver.file;  // relative, as stow makes them
        fs::create_symlink(link, data / saver.file);

        EXPECT_FALSE(saver.save(data));
        ASSERT_TRUE(fs::is_symlink(data / saver.file));
        EXPECT_EQ(fs::read_symlink(data / saver.file), link);
        EXPECT_NE(test::readBytes(dotfiles / saver.file), saver.before) << "the target was not updated";
        EXPECT_EQ(entries(dotfiles), std::set<std::string>{saver.file});
        EXPECT_EQ(entries(data), std::set<std::string>{saver.file});
    }
}

TEST(SafeSave, ADanglingLinkIsReportedAndNotReplaced) {
#ifdef _WIN32
    GTEST_SKIP() << "this C++ library cannot make symbolic links on Windows";
#endif
    for (const auto& saver : savers()) {
        SCOPED_TRACE(saver.what);
        test::TempFolder root;
        const fs::path data = root / "data";
        fs::create_directories(data);
        fs::create_symlink(root / "dotfiles" / saver.file, data / saver.file);

        EXPECT_TRUE(saver.save(data)) << "a save through a link to nothing was not reported";
        EXPECT_TRUE(fs::is_symlink(data / saver.file));
        EXPECT_FALSE(fs::exists(root / "dotfiles"));
        EXPECT_EQ(entries(data), std::set<std::string>{saver.file});
    }
}

// A command asks for the lock without waiting: free, held by this thread already (a nested
// save), held by another holder (another thread stands for another program), and free again.
TEST(DataFolderLock, TryingTellsBusyOnlyWhileAnotherHolderHasIt) {
    test::TempFolder folder;
    const fs::path file = folder / "config.bin";
    {
        const DataFolderLock free(file, std::try_to_lock);
        EXPECT_FALSE(free.busy());
        const DataFolderLock nested(file, std::try_to_lock);
        EXPECT_FALSE(nested.busy()) << "a thread waits for itself";
    }
    std::mutex mutex;
    std::condition_variable changed;
    bool taken = false, release = false;
    std::thread holder([&] {
        const DataFolderLock lock(file);
        std::unique_lock guard(mutex);
        taken = true;
        changed.notify_all();
        changed.wait(guard, [&] { return release; });
    });
    {
        std::unique_lock guard(mutex);
        changed.wait(guard, [&] { return taken; });
    }
    EXPECT_TRUE(DataFolderLock(file, std::try_to_lock).busy());
    EXPECT_TRUE(DataFolderLock(folder / "str.ini", std::try_to_lock).busy()) << "the lock is the folder's";
    {
        std::lock_guard guard(mutex);
        release = true;
    }
    changed.notify_all();
    holder.join();
    EXPECT_FALSE(DataFolderLock(file, std::try_to_lock).busy());
}

// A file the user made read only, or a folder in the file's place, is refused as an in-place
// write would be, and stays as it was.
TEST(SafeSave, AReadOnlyFileOrAFolderInItsPlaceIsRefused) {
    test::TempFolder folder;
    const fs::path readOnly = folder / "str.ini", aFolder = folder / "record.ini";
    test::writeBytes(readOnly, bytesOf("[Skins]\n"));
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_directory(aFolder);
#ifndef _WIN32
    const bool root = ::geteuid() == 0;  // root writes a read-only file
#else
    const bool root = false;
#endif
    if (!root) {
        EXPECT_EQ(writeFileAtomically(readOnly, "new"), std::errc::permission_denied);
        EXPECT_EQ(test::readBytes(readOnly), bytesOf("[Skins]\n"));
    }
    EXPECT_EQ(writeFileAtomically(aFolder, "new"), std::errc::is_a_directory);
    EXPECT_TRUE(fs::is_directory(aFolder));
    fs::permissions(readOnly, fs::perms::owner_all);
    EXPECT_EQ(entries(folder.path()), (std::set<std::string>{"record.ini", "str.ini"}));
}

// The limit holds while the bytes come, also where the system tells no size (the files of
// /proc say 0): a file over it is refused before it fills the memory, and nothing is read.
TEST(SafeRead, TheLimitHoldsWhileReadingWhateverSizeTheFileTells) {
    test::TempFolder folder;
    test::writeBytes(folder / "ten", bytesOf("0123456789"));
    struct Case {
        const char* what;
        fs::path file;
        std::uintmax_t limit;
        std::error_code error;
    };
    std::vector<Case> cases{
        {"exactly the limit", folder / "ten", 10, {}},
        {"one byte over", folder / "ten", 9, std::make_error_code(std::errc::file_too_large)},
        {"a folder", folder.path(), 10, std::make_error_code(std::errc::is_a_directory)},
    };
#ifdef __linux__
    // Tells size 0; reads as 8 bytes per page of the address space, far more than any memory.
    cases.push_back(
        {"/proc/self/pagemap", "/proc/self/pagemap", 1 << 20, std::make_error_code(std::errc::file_too_large)});
    cases.push_back({"/proc/self/stat, small", "/proc/self/stat", 1 << 20, {}});
#endif
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = "untouched";
        std::uintmax_t size = 0;
        EXPECT_EQ(readWholeFile(c.file, bytes, c.limit, &size), c.error);
        if (c.error) {
            EXPECT_EQ(bytes, "untouched");
            if (c.error == std::errc::file_too_large) {
                EXPECT_GT(size, c.limit);
            }
        } else {
            EXPECT_FALSE(bytes.empty());
            EXPECT_EQ(size, bytes.size());
        }
    }
}

// Two folders swapped: one step where the system can, three renames with the old folder set
// aside where it cannot (Windows; and this test again under a preload library that refuses
// renameat2's flags, as NFS, CIFS and FUSE do). Either way both folders stay whole.
TEST(FolderExchange, SwapsTwoFoldersWholeAndAFolderThatHoldsAnythingIsNeverReplaced) {
    test::TempFolder folder;
    test::writeBytes(folder / "new/config.bin", bytesOf("new"));
    test::writeBytes(folder / "game/config.bin", bytesOf("old"));
    ASSERT_FALSE(exchangeFolders(folder / "new", folder / "game"));
    EXPECT_EQ(test::readBytes(folder / "game/config.bin"), bytesOf("new"));
    EXPECT_EQ(test::readBytes(folder / "new/config.bin"), bytesOf("old"));
    EXPECT_EQ(entries(folder.path()), (std::set<std::string>{"game", "new"}));

    test::writeBytes(folder / "file", bytesOf("a file"));
    for (const char* taken : {"game", "file"}) {
        SCOPED_TRACE(taken);
        EXPECT_EQ(renameFolder(folder / "new", folder / taken), std::errc::file_exists);
        EXPECT_EQ(test::readBytes(folder / "new/config.bin"), bytesOf("old"));
        EXPECT_EQ(test::readBytes(folder / "game/config.bin"), bytesOf("new"));
    }
    ASSERT_FALSE(renameFolder(folder / "new", folder / "work"));
    EXPECT_EQ(entries(folder.path()), (std::set<std::string>{"file", "game", "work"}));
}

// What a crash leaves after each of the three renames of an exchange without one step, and
// what the next exchange's finishExchanges makes of it: the old folder or the new, never none.
TEST(FolderExchange, ACrashAfterAnyRenameLeavesTheOldOrTheNewFolderUnderItsName) {
    struct Case {
        const char* crash;
        std::map<std::string, std::string> before;  // folder -> its config.bin
        std::map<std::string, std::string> after;
    };
    const Case cases[] = {
        {"after the old one stepped aside",
         {{".old-game-77", "old"}, {".tmp-77", "new"}},
         {{"game", "old"}, {".tmp-77", "new"}}},
        {"after the new one took the name", {{".old-game-77", "old"}, {"game", "new"}}, {{"game", "new"}}},
        {"after the old one took the staging name",
         {{".tmp-77", "old"}, {"game", "new"}},
         {{".tmp-77", "old"}, {"game", "new"}}},
        {"a name with dashes and digits", {{".old-my-game-2-77", "old"}}, {{"my-game-2", "old"}}},
        {"no process id: not set aside by an exchange", {{".old-game", "x"}}, {{".old-game", "x"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.crash);
        test::TempFolder folder;
        for (const auto& [name, content] : c.before) test::writeBytes(folder / name / "config.bin", bytesOf(content));
        finishExchanges(folder.path());
        std::map<std::string, std::string> after;
        for (const auto& name : entries(folder.path())) {
            const Bytes bytes = test::readBytes(folder / name / "config.bin");
            after[name] = std::string(bytes.begin(), bytes.end());
        }
        EXPECT_EQ(after, c.after);
    }
}

}  // namespace
}  // namespace tarvik
