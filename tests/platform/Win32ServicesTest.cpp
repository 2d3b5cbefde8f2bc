// The Windows services that wine runs: the instance lock and its calls, the pointer settings
// (wine keeps them in its registry) and the device monitor's notification handling. The HID
// class backend needs a real device; wine has none, so its opens are tried on a plain file.
#include <gtest/gtest.h>

#include <windows.h>

#include <limits>
#include <string>
#include <thread>

#include "platform/win32/CmDeviceMonitor.h"
#include "platform/win32/HidClassBackend.h"
#include "platform/win32/InstanceLock.h"
#include "platform/win32/RunKeyAutostart.h"
#include "platform/win32/SpiPointerSettings.h"
#include "settings/TempFolder.h"

namespace tarvik::platform {
namespace {

// Names of this test process alone, so parallel runs do not meet.
std::string lockName(const char* what) { return std::string(what) + "-" + std::to_string(::GetCurrentProcessId()); }

TEST(Win32InstanceLock, ASecondHolderIsRefusedAndItsCallReachesTheFirst) {
    const std::string name = lockName("lock");
    InstanceLock first, second;
    EXPECT_FALSE(first.callOwner(name, "token"));  // nobody holds it yet
    ASSERT_TRUE(first.acquire(name));
    EXPECT_FALSE(isReady(first.callWaitable()));
    EXPECT_FALSE(first.takeCalls());

    EXPECT_FALSE(second.acquire(name));
    ASSERT_TRUE(second.callOwner(name, "tok-1"));
    ASSERT_TRUE(second.callOwner(name, "tok-2"));
    EXPECT_TRUE(isReady(first.callWaitable()));
    EXPECT_TRUE(first.takeCalls());
    EXPECT_EQ(first.activationToken(), "tok-2");  // the latest call's token
    EXPECT_FALSE(isReady(first.callWaitable()));
    EXPECT_FALSE(first.takeCalls());

    ASSERT_TRUE(second.callOwner(name, ""));
    EXPECT_TRUE(first.takeCalls());
    EXPECT_EQ(first.activationToken(), "");
    // A token too long for one call is left out; the call itself still comes.
    ASSERT_TRUE(second.callOwner(name, std::string(600, 'x')));
    EXPECT_TRUE(first.takeCalls());
    EXPECT_EQ(first.activationToken(), "");
}

TEST(Win32InstanceLock, TheLockEndsWithItsHolder) {
    const std::string name = lockName("ends");
    {
        InstanceLock first;
        ASSERT_TRUE(first.acquire(name));
    }
    InstanceLock later, caller;
    EXPECT_FALSE(caller.callOwner(name, "t"));
    EXPECT_TRUE(later.acquire(name));
    EXPECT_TRUE(caller.callOwner(name, "t"));
}

// The words come back one by one as the C runtime splits the line (CommandLineToArgvW's rules).
TEST(Win32Autostart, TheCommandLineKeepsEveryWordWhole) {
    const struct {
        LaunchCommand command;
        const char* line;
    } cases[] = {
        {{"C:\\Tarvik\\bin\\tarvik.exe", {"--hidden"}}, "C:\\Tarvik\\bin\\tarvik.exe --hidden"},
        {{"C:\\Program Files\\Tarvik\\tarvik.exe", {"--hidden", "--data-dir", "D:\\my mouse\\"}},
         "\"C:\\Program Files\\Tarvik\\tarvik.exe\" --hidden --data-dir \"D:\\my mouse\\\\\""},
        {{"C:\\a\"b\\tarvik.exe", {""}}, "\"C:\\a\\\"b\\tarvik.exe\" \"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(windowsCommandLine(c.command), c.line);
}

TEST(Win32Autostart, TheRunKeyValueIsWrittenReadAndRemoved) {
    const std::string valueName = lockName("TarvikTest");
    RunKeyAutostart autostart(valueName);
    ASSERT_EQ(autostart.disable(), "");
    EXPECT_FALSE(autostart.enabled());
    EXPECT_EQ(autostart.enable({"C:\\Program Files\\Tarvik\\tarvik.exe", {"--hidden"}}), "");
    EXPECT_TRUE(autostart.enabled());
    wchar_t value[MAX_PATH] = {};
    DWORD size = sizeof value;
    const std::wstring name(valueName.begin(), valueName.end());
    ASSERT_EQ(::RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", name.c_str(),
                             RRF_RT_REG_SZ, nullptr, value, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(value), L"\"C:\\Program Files\\Tarvik\\tarvik.exe\" --hidden");
    EXPECT_EQ(autostart.disable(), "");
    EXPECT_FALSE(autostart.enabled());
}

TEST(Win32PointerSettings, SpeedsMapToTheDesktopScaleAndBack) {
    const struct {
        int mouseSpeed;
        double desktop;
    } cases[] = {{1, -1.0}, {2, -0.8}, {10, 0.0}, {14, 0.4}, {20, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mouseSpeed);
        EXPECT_DOUBLE_EQ(SpiPointerSettings::desktopSpeedFromMouseSpeed(c.mouseSpeed), c.desktop);
        EXPECT_EQ(SpiPointerSettings::mouseSpeedFromDesktopSpeed(c.desktop), c.mouseSpeed);
    }
    for (int speed = 1; speed <= 20; ++speed)
        EXPECT_EQ(SpiPointerSettings::mouseSpeedFromDesktopSpeed(SpiPointerSettings::desktopSpeedFromMouseSpeed(speed)),
                  speed);
    // Outside the scale the ends hold; a value that is not a number is the default.
    EXPECT_EQ(SpiPointerSettings::mouseSpeedFromDesktopSpeed(-3.0), 1);
    EXPECT_EQ(SpiPointerSettings::mouseSpeedFromDesktopSpeed(2.5), 20);
    EXPECT_EQ(SpiPointerSettings::mouseSpeedFromDesktopSpeed(std::numeric_limits<double>::quiet_NaN()), 10);
}

// Wine exports wine_get_version from its ntdll; Windows does not.
bool underWine() { return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

// Every setting written comes back as written; the originals are put back afterwards.
TEST(Win32PointerSettings, WhatIsWrittenReadsBack) {
    SpiPointerSettings desktop;
    const auto profile = desktop.getAccelProfile();
    const auto lines = desktop.getWheelScrollLines();
    const auto doubleClick = desktop.getDoubleClickTime();
    ASSERT_EQ(profile.status, PointerStatus::ok) << profile.detail;
    ASSERT_EQ(lines.status, PointerStatus::ok) << lines.detail;
    ASSERT_EQ(doubleClick.status, PointerStatus::ok) << doubleClick.detail;

    for (AccelProfile value : {AccelProfile::flat, AccelProfile::adaptive}) {
        ASSERT_EQ(desktop.setAccelProfile(value).status, PointerStatus::ok);
        EXPECT_EQ(desktop.getAccelProfile().value, value);
    }
    for (std::uint32_t value : {1u, 7u, kScrollOneScreenLines}) {
        SCOPED_TRACE(value);
        ASSERT_EQ(desktop.setWheelScrollLines(value).status, PointerStatus::ok);
        EXPECT_EQ(desktop.getWheelScrollLines().value, value);
    }
    for (unsigned value : {200u, 830u}) {
        SCOPED_TRACE(value);
        ASSERT_EQ(desktop.setDoubleClickTime(value).status, PointerStatus::ok);
        EXPECT_EQ(desktop.getDoubleClickTime().value, value);
    }

    desktop.setAccelProfile(profile.value);
    desktop.setWheelScrollLines(lines.value);
    desktop.setDoubleClickTime(doubleClick.value);
}

TEST(Win32PointerSettings, TheSpeedWrittenReadsBack) {
    if (underWine()) GTEST_SKIP() << "wine 8 answers SPI_GETMOUSESPEED with 0 whatever was set";
    SpiPointerSettings desktop;
    const auto speed = desktop.getPointerSpeed();
    ASSERT_EQ(speed.status, PointerStatus::ok) << speed.detail;
    for (double value : {-1.0, 0.4, 1.0}) {
        SCOPED_TRACE(value);
        ASSERT_EQ(desktop.setPointerSpeed(value).status, PointerStatus::ok);
        EXPECT_DOUBLE_EQ(desktop.getPointerSpeed().value, value);
    }
    desktop.setPointerSpeed(speed.value);
}

// The notification handler queues the change with its hardware id and makes the monitor
// ready (when the system took the registration at all).
TEST(Win32DeviceMonitor, TheHandlerQueuesChangesWithTheirHardwareId) {
    CmDeviceMonitor monitor;
    if (!monitor.registered()) {
        EXPECT_EQ(monitor.waitable(), kNoWaitable);
    }
    monitor.onInterfaceChange(true, LR"(\\?\HID#VID_04D9&PID_A09F&MI_01&Col02#8&2&0&0001#{4d1e55b2-f16f})");
    monitor.onInterfaceChange(false, LR"(\\?\hid#vid_046d&pid_c077#6&1&0&0000#{4d1e55b2-f16f})");
    if (monitor.registered()) {
        EXPECT_TRUE(isReady(monitor.waitable()));
    }
    const auto arrival = monitor.next();
    ASSERT_TRUE(arrival);
    EXPECT_EQ(arrival->kind, DeviceChange::Kind::Arrival);
    EXPECT_EQ(arrival->hardwareId, "VID_04D9&PID_A09F");
    EXPECT_EQ(arrival->path, R"(\\?\HID#VID_04D9&PID_A09F&MI_01&Col02#8&2&0&0001#{4d1e55b2-f16f})");
    const auto removal = monitor.next();
    ASSERT_TRUE(removal);
    EXPECT_EQ(removal->kind, DeviceChange::Kind::Removal);
    EXPECT_EQ(removal->hardwareId, "VID_046D&PID_C077");
    EXPECT_FALSE(monitor.next());
    EXPECT_FALSE(isReady(monitor.waitable()));
}

// A path that names no present collection is no mouse, and not one this user was refused.
TEST(Win32HidBackend, APathWithoutADeviceHasNoIdentityAndDoesNotOpen) {
    HidClassBackend backend;
    EXPECT_TRUE(backend.enumerate().has_value());
    const std::string gone = R"(\\?\hid#vid_04d9&pid_a09f&mi_01&col01#0&0&0&0#{4d1e55b2-f16f-11cf-88cb-001111000030})";
    EXPECT_FALSE(backend.identity(gone));
    EXPECT_FALSE(backend.capabilities(gone));
    EXPECT_EQ(backend.open(gone, HidAccess::ReadWrite), nullptr);
    EXPECT_EQ(backend.lastOpenError(), HidOpenError::Other);
}

// Another program's handle on the command collection that shares nothing is told as a mouse
// this program may not open (exit 4, "close the other program"), not as a mouse that did not
// answer; so is Windows's "access denied". A handle that shares (the window in the tray, while
// tarvikctl runs) lets the open through. Wine has no HID collections: plain files and a folder
// stand in, held the way another program holds a collection.
TEST(Win32HidBackend, ACollectionAnotherProgramHoldsIsDenied) {
    enum class Target { HeldFile, Folder, FreeFile };
    struct Case {
        const char* what;
        Target target;
        DWORD share;
        HidOpenError error;
    };
    const Case cases[] = {
        {"held without sharing", Target::HeldFile, 0, HidOpenError::Denied},
        {"held, shared for reading and writing (opens, but is no HID collection)", Target::HeldFile,
         FILE_SHARE_READ | FILE_SHARE_WRITE, HidOpenError::Other},
        {"access denied (a folder)", Target::Folder, 0, HidOpenError::Denied},
        {"held by nobody (opens, but is no HID collection)", Target::FreeFile, 0, HidOpenError::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        std::filesystem::path target = folder.path();
        HANDLE other = INVALID_HANDLE_VALUE;
        if (c.target != Target::Folder) {
            target = folder / "collection";
            test::writeBytes(target, {0});
        }
        if (c.target == Target::HeldFile) {
            other = ::CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, c.share, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(other, INVALID_HANDLE_VALUE);
        }
        HidClassBackend backend;
        EXPECT_EQ(backend.open(target.string(), HidAccess::ReadWrite), nullptr);
        EXPECT_EQ(backend.lastOpenError(), c.error);
        if (other != INVALID_HANDLE_VALUE) ::CloseHandle(other);
    }
}

// Two programs' handles on one collection take turns at the commands: the collection's mutex
// is held by one thread at a time, again by its holder, and free once released.
TEST(Win32HidBackend, HandlesOfOneCollectionTakeTurnsAtTheCommands) {
    const std::string path = R"(\\?\hid#vid_04d9&pid_a09f&mi_01&col01#turns)";
    HidClassHandle window(UniqueHandle(), {}, path);
    HidClassHandle tool(UniqueHandle(), {}, path);
    const auto toolTries = [&tool] {
        bool got = false;
        std::thread other([&] {
            got = tool.tryLockCommands();
            tool.unlockCommands();
        });
        other.join();
        return got;
    };
    EXPECT_TRUE(window.tryLockCommands());
    EXPECT_TRUE(window.tryLockCommands()) << "the holder again";
    EXPECT_FALSE(toolTries());
    window.unlockCommands();
    EXPECT_TRUE(toolTries());
    EXPECT_TRUE(window.tryLockCommands());
    window.unlockCommands();
}

}  // namespace
}  // namespace tarvik::platform
