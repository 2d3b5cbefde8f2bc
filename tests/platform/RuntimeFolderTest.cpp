// The runtime folder of the lock and the simulator socket: $XDG_RUNTIME_DIR when it is safe,
// else a private folder of our own, and never a folder others could plant or write to.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "../settings/TempFolder.h"
#include "platform/linux/InstanceLock.h"
#include "platform/linux/RuntimeFolder.h"
#include "simulator/ControlSocket.h"

namespace tarvik::platform {
namespace {

namespace fs = std::filesystem;

// The mode is set with chmod after creation, so the process umask cannot narrow it; 0777 stays
// 0777.
void makeFolder(const fs::path& path, mode_t mode) {
    fs::create_directories(path);
    ::chmod(path.c_str(), mode);
}

TEST(RuntimeFolder, TakesASafeRuntimeDirElseItsOwnPrivateFolderAndRefusesAnUnsafeOne) {
    const uid_t me = ::getuid();
    // The fallback folder's name, for example "tarvik-1000" for user 1000.
    const std::string own = "tarvik-" + std::to_string(me);
    struct Case {
        const char* name;
        std::string xdg;                                    // relative to the test folder unless empty
        std::function<void(const fs::path& base)> prepare;  // runs before the choice
        uid_t user;
        const char* chosen;  // folder expected, relative to the test folder; nullptr: refused
        const char* why;     // part of the reason when refused
    };
    // An unsafe $XDG_RUNTIME_DIR only makes the choice fall back to the own folder, but an unsafe
    // own folder is refused with a reason.
    const std::vector<Case> cases = {
        {"usable runtime dir", "run", [](const fs::path& b) { makeFolder(b / "run", 0700); }, me, "run", ""},
        {"unset", "", [](const fs::path&) {}, me, own.c_str(), ""},
        {"relative", "relative", [](const fs::path&) {}, me, own.c_str(), ""},
        {"missing", "none", [](const fs::path&) {}, me, own.c_str(), ""},
        {"world-writable runtime dir", "run", [](const fs::path& b) { makeFolder(b / "run", 0777); }, me, own.c_str(),
         ""},
        {"runtime dir others may enter", "run", [](const fs::path& b) { makeFolder(b / "run", 0711); }, me, own.c_str(),
         ""},
        {"own folder already there", "", [&](const fs::path& b) { makeFolder(b / own, 0700); }, me, own.c_str(), ""},
        {"own folder open to others", "", [&](const fs::path& b) { makeFolder(b / own, 0777); }, me, nullptr,
         "open to other users (mode 0777"},
        {"own folder others may enter", "", [&](const fs::path& b) { makeFolder(b / own, 0711); }, me, nullptr,
         "open to other users (mode 0711"},
        {"own folder others may list", "", [&](const fs::path& b) { makeFolder(b / own, 0755); }, me, nullptr,
         "open to other users (mode 0755"},
        {"a link in its place", "",
         [&](const fs::path& b) {
             makeFolder(b / "elsewhere", 0700);
             fs::create_directory_symlink(b / "elsewhere", b / own);
         },
         me, nullptr, "is not a folder"},
        {"another user's folder", "", [](const fs::path&) {}, me + 1, nullptr, "belongs to another user"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder base;
        c.prepare(base.path());
        // Empty and "relative" go through unchanged so that an unset and a relative value are both
        // tested; others become absolute under the test folder, and "none" is never created.
        const std::string xdg = c.xdg.empty() || c.xdg == "relative" ? c.xdg : (base / c.xdg).string();
        std::string error;
        const auto folder = runtimeFolder(xdg, base.path(), c.user, &error);
        if (!c.chosen) {
            EXPECT_FALSE(folder);
            EXPECT_NE(error.find(c.why), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(folder) << error;
        EXPECT_EQ(*folder, base / c.chosen);
        struct stat info {};
        // lstat so a link in the folder's place is examined rather than followed.
        ASSERT_EQ(::lstat(folder->c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 077, 0u) << "others may not enter the folder";
    }
}

// Without a usable $XDG_RUNTIME_DIR the lock and the socket still meet in one folder.
TEST(RuntimeFolder, TheLockHoldsAndTheSocketFollowsWithoutARuntimeDir) {
    // Made world-writable so it is an unsafe runtime dir and the choice must fall back.
    test::TempFolder open;
    ::chmod(open.path().c_str(), 0777);
    const std::string lockName = "TarvikMutexTest-" + std::to_string(::getpid());
    // nullptr stands for the variable being unset.
    for (const char* xdg : {static_cast<const char*>(nullptr), "", open.path().c_str()}) {
        SCOPED_TRACE(xdg ? xdg : "(unset)");
        if (xdg) ::setenv("XDG_RUNTIME_DIR", xdg, 1);
        else ::unsetenv("XDG_RUNTIME_DIR");
        // The real lock and socket use /tmp as the fallback parent.
        const fs::path own = fs::path("/tmp") / ("tarvik-" + std::to_string(::getuid()));
        {
            // Scoped so both locks are released before the paths are checked and the file removed.
            InstanceLock first, second;
            EXPECT_TRUE(first.acquire(lockName));
            EXPECT_FALSE(second.acquire(lockName));
        }
        EXPECT_EQ(InstanceLock::lockPath(lockName), (own / lockName).string());
        EXPECT_EQ(simulator::controlSocketPath(), (own / "tarvik-sim.sock").string());
        // Removed so the next iteration starts without a lock file.
        fs::remove(own / lockName);
    }
    ::unsetenv("XDG_RUNTIME_DIR");
}

// Masking with 07777 keeps permission, setuid, setgid and sticky bits and drops the file type.
mode_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Whatever umask the program starts under, its folder and its sockets are the user's alone.
TEST(RuntimeFolder, UnderEveryUmaskTheFolderAndTheSocketsArePrivate) {
    ::unsetenv("XDG_RUNTIME_DIR");
    const std::string lockName = "TarvikMutexTest-" + std::to_string(::getpid());
    for (const mode_t mask : {0000, 0002, 0022, 0077}) {
        SCOPED_TRACE(mask);
        test::TempFolder base;
        // The umask is set before anything is created and restored before the asserts, which
        // return early on failure.
        const mode_t before = ::umask(mask);
        std::string error;
        const auto folder = runtimeFolder("", base.path(), ::getuid(), &error);
        // A do-nothing handler is enough, since only the socket file's mode is checked.
        simulator::ControlServer server([](int, int) {});
        const bool listening = folder && server.listen((*folder / "tarvik-sim.sock").string(), &error);
        InstanceLock lock(base.path());
        const bool locked = lock.acquire(lockName);
        ::umask(before);
        ASSERT_TRUE(folder) << error;
        ASSERT_TRUE(listening) << error;
        ASSERT_TRUE(locked);
        EXPECT_EQ(modeOf(*folder), 0700u);
        EXPECT_EQ(modeOf(*folder / "tarvik-sim.sock"), 0600u);
        EXPECT_EQ(modeOf(*folder / (lockName + ".show")), 0600u);
        // The lock file only needs no bits for group and others.
        EXPECT_EQ(modeOf(*folder / lockName) & 077, 0u);
    }
}

// When no safe runtime folder can be made (another's file planted in its place), the lock and
// its call socket move to the data folder, so a second window still finds the first.
TEST(InstanceLock, WithoutASafeRuntimeFolderTheLockMovesToTheDataFolder) {
    ::unsetenv("XDG_RUNTIME_DIR");
    const std::string own = "tarvik-" + std::to_string(::getuid());
    const std::string lockName = "TarvikMutexTest-" + std::to_string(::getpid());
    struct Case {
        const char* name;
        std::function<void(const fs::path& base)> plant;
    };
    // Each case leaves the own runtime folder unusable in a different way.
    const std::vector<Case> cases = {
        {"a link in its place",
         [&](const fs::path& b) {
             makeFolder(b / "elsewhere", 0700);
             fs::create_directory_symlink(b / "elsewhere", b / own);
         }},
        {"a folder others may enter", [&](const fs::path& b) { makeFolder(b / own, 0711); }},
        {"a file in its place", [&](const fs::path& b) { std::ofstream(b / own) << "planted"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder base, data;
        c.plant(base.path());
        // Both locks share the same base, so they contend for one lock.
        InstanceLock first(base.path()), second(base.path());
        first.setFallbackFolder(data.path());
        second.setFallbackFolder(data.path());
        EXPECT_TRUE(first.acquire(lockName));
        EXPECT_FALSE(second.acquire(lockName));
        // The second window reaches the first through the fallback folder.
        EXPECT_TRUE(second.callOwner(lockName, ""));
        EXPECT_TRUE(first.takeCalls());
        // Named with a leading dot, for example ".TarvikMutexTest-4242.lock".
        EXPECT_TRUE(fs::exists(data / ("." + lockName + ".lock")));
        EXPECT_EQ(modeOf(data / ("." + lockName + ".lock.show")), 0600u);
    }
}

}  // namespace
}  // namespace tarvik::platform
