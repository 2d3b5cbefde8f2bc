// The machine's own platform services, chosen once per platform: the HID interfaces, their
// arrival and removal, the desktop's pointer settings, the single-instance lock and the entry
// that starts the program at login.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/ActiveWindowWatcher.h"
#include "platform/Autostart.h"
#include "platform/DeviceMonitor.h"
#include "platform/Hid.h"
#include "platform/PointerSettings.h"
#include "platform/SingleInstance.h"

namespace tarvik::platform {

// Linux: hidraw (TARVIK_SYSFS_ROOT and TARVIK_DEV_ROOT may point it at a prepared tree);
// Windows: the HID class driver through SetupAPI.
std::unique_ptr<HidBackend> makeSystemHidBackend();
// Linux: udev; Windows: CM_Register_Notification. Never null: without notifications its
// waitable() is kNoWaitable.
std::unique_ptr<DeviceMonitor> makeSystemDeviceMonitor();
// The running desktop's pointer settings; every control unavailable where none can be reached.
std::unique_ptr<PointerSettings> makeSystemPointerSettings();
// The single-instance lock. `fallbackFolder` holds the lock where the platform keeps it in a
// folder and its usual folder is unsafe (Linux without a usable runtime folder).
std::unique_ptr<SingleInstance> makeSystemInstanceLock(const std::filesystem::path& fallbackFolder);

// Linux: the XDG autostart entry in $XDG_CONFIG_HOME/autostart; Windows: the user's Run key.
std::unique_ptr<Autostart> makeSystemAutostart();

// The desktop's way to tell the program in front: X11's active window; elsewhere a watcher that
// says why it is not available. Never null.
std::unique_ptr<ActiveWindowWatcher> makeSystemActiveWindowWatcher();

// Before the window toolkit starts: what it expects of the process environment (Linux: a
// private XDG_RUNTIME_DIR, made when missing). Returns why that failed, "" when it is in place.
std::string prepareToolkitEnvironment();

}  // namespace tarvik::platform
