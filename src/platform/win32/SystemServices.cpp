// Windows' services: the HID class driver, configuration-manager notifications,
// SystemParametersInfo, named objects and the Run key.
#include "platform/SystemServices.h"

#include "platform/win32/CmDeviceMonitor.h"
#include "platform/win32/HidClassBackend.h"
#include "platform/win32/InstanceLock.h"
#include "platform/win32/RunKeyAutostart.h"
#include "platform/win32/SpiPointerSettings.h"

namespace tarvik::platform {

std::unique_ptr<HidBackend> makeSystemHidBackend() { return std::make_unique<HidClassBackend>(); }

std::unique_ptr<DeviceMonitor> makeSystemDeviceMonitor() { return std::make_unique<CmDeviceMonitor>(); }

std::unique_ptr<PointerSettings> makeSystemPointerSettings() { return std::make_unique<SpiPointerSettings>(); }

// The named mutex lives in the session's namespace, not in a folder: no fallback needed.
std::unique_ptr<SingleInstance> makeSystemInstanceLock(const std::filesystem::path&) {
    return std::make_unique<InstanceLock>();
}

std::unique_ptr<Autostart> makeSystemAutostart() { return std::make_unique<RunKeyAutostart>(); }

std::string prepareToolkitEnvironment() { return {}; }

// Following the foreground window (SetWinEventHook) is not built yet on Windows.
std::unique_ptr<ActiveWindowWatcher> makeSystemActiveWindowWatcher() {
    return std::make_unique<UnavailableActiveWindowWatcher>(
        "this version of Tarvik cannot tell which program is in front on Windows");
}

}  // namespace tarvik::platform
