// Arrival and removal of HID interfaces on Windows, from the configuration manager's
// notifications (CM_Register_Notification for the HID interface class).
#pragma once

#include <string_view>

#include "platform/DeviceChangeQueue.h"
#include "platform/DeviceMonitor.h"

namespace tarvik::platform {

class CmDeviceMonitor : public DeviceMonitor {
public:
    // Never throws: when the registration fails waitable() is kNoWaitable and no change is
    // reported, which leaves the program working without hot-plug.
    CmDeviceMonitor();
    ~CmDeviceMonitor() override;
    CmDeviceMonitor(const CmDeviceMonitor&) = delete;
    CmDeviceMonitor& operator=(const CmDeviceMonitor&) = delete;

    Waitable waitable() const override;
    std::optional<DeviceChange> next() override;
    bool registered() const { return registration_ != nullptr; }

    // What the notification callback does with one interface's arrival (true) or removal:
    // called on the system's thread pool.
    void onInterfaceChange(bool arrival, std::wstring_view symbolicLink);

private:
    void* cfgmgr_ = nullptr;          // the HMODULE of cfgmgr32.dll, held while registered
    void (*unregister_)() = nullptr;  // CM_Unregister_Notification
    void* registration_ = nullptr;    // the HCMNOTIFICATION
    DeviceChangeQueue queue_;
};

}  // namespace tarvik::platform
