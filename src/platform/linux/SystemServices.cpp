// Linux's services: hidraw, udev, the desktop's pointer settings by session, flock, XDG autostart,
// the active window.
#include "platform/SystemServices.h"

#include <cstdlib>

#include "platform/linux/HidrawBackend.h"
#include "platform/linux/InstanceLock.h"
#include "platform/linux/PointerSettingsSelector.h"
#include "platform/linux/RuntimeFolder.h"
#include "platform/linux/UdevMonitor.h"
#include "platform/linux/XcbActiveWindowWatcher.h"
#include "platform/linux/XdgAutostart.h"

namespace tarvik::platform {
namespace {

// TARVIK_SYSFS_ROOT and TARVIK_DEV_ROOT point the hidraw backend at another tree: the desktop
// tests run the real program on a prepared sysfs and /dev without touching the machine's own.
std::filesystem::path rootFromEnv(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

}  // namespace

std::unique_ptr<HidBackend> makeSystemHidBackend() {
    return std::make_unique<HidrawBackend>(rootFromEnv("TARVIK_SYSFS_ROOT", "/sys"),
                                           rootFromEnv("TARVIK_DEV_ROOT", "/dev"));
}

std::unique_ptr<DeviceMonitor> makeSystemDeviceMonitor() { return std::make_unique<UdevMonitor>(); }

std::unique_ptr<PointerSettings> makeSystemPointerSettings() { return makePointerSettings(processEnvironment()); }

std::unique_ptr<SingleInstance> makeSystemInstanceLock(const std::filesystem::path& fallbackFolder) {
    auto lock = std::make_unique<InstanceLock>();
    lock->setFallbackFolder(fallbackFolder);
    return lock;
}

std::unique_ptr<Autostart> makeSystemAutostart() {
    return std::make_unique<XdgAutostart>(configHomeFrom(processEnvironment()) / "autostart");
}

// A Wayland session's own windows are not X11's, even where XWayland gives it a DISPLAY: the
// active window of X11 would name only the few programs that run under XWayland.
std::unique_ptr<ActiveWindowWatcher> makeSystemActiveWindowWatcher() {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (wayland && *wayland) {
        const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
        return std::make_unique<UnavailableActiveWindowWatcher>(
            "on Wayland (" + std::string(desktop && *desktop ? desktop : "this desktop") +
            ") this version of Tarvik cannot tell which program is in front; it can in an X11 session");
    }
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return std::make_unique<UnavailableActiveWindowWatcher>(
            "no desktop session: neither WAYLAND_DISPLAY nor DISPLAY is set");
    return std::make_unique<XcbActiveWindowWatcher>();
}

std::string prepareToolkitEnvironment() { return provideXdgRuntimeDir(); }

}  // namespace tarvik::platform
