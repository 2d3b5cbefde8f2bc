// Configuration-manager notifications of the HID interface class, queued for the program.
#include "platform/win32/CmDeviceMonitor.h"

#include <windows.h>
// cfgmgr32.h and the HID headers need windows.h's types first.
#include <cfgmgr32.h>
#include <hidsdi.h>

#include "platform/win32/WideText.h"

// mingw-w64's cfgmgr32.h has the types of these two calls but not their declarations.
extern "C" {
CONFIGRET WINAPI CM_Register_Notification(PCM_NOTIFY_FILTER filter, PVOID context, PCM_NOTIFY_CALLBACK callback,
                                          PHCMNOTIFICATION notification);
CONFIGRET WINAPI CM_Unregister_Notification(HCMNOTIFICATION notification);
}

namespace tarvik::platform {
namespace {

DWORD CALLBACK interfaceChanged(HCMNOTIFICATION, PVOID context, CM_NOTIFY_ACTION action, PCM_NOTIFY_EVENT_DATA data,
                                DWORD) {
    const bool arrival = action == CM_NOTIFY_ACTION_DEVICEINTERFACEARRIVAL;
    if (!data || data->FilterType != CM_NOTIFY_FILTER_TYPE_DEVICEINTERFACE ||
        (!arrival && action != CM_NOTIFY_ACTION_DEVICEINTERFACEREMOVAL))
        return ERROR_SUCCESS;
    static_cast<CmDeviceMonitor*>(context)->onInterfaceChange(arrival, data->u.DeviceInterface.SymbolicLink);
    return ERROR_SUCCESS;
}

}  // namespace

CmDeviceMonitor::CmDeviceMonitor() {
    CM_NOTIFY_FILTER filter{};
    filter.cbSize = sizeof filter;
    filter.FilterType = CM_NOTIFY_FILTER_TYPE_DEVICEINTERFACE;
    ::HidD_GetHidGuid(&filter.u.DeviceInterface.ClassGuid);
    HCMNOTIFICATION registration = nullptr;
    if (CM_Register_Notification(&filter, this, interfaceChanged, &registration) == CR_SUCCESS)
        registration_ = registration;
}

// Unregistering waits for callbacks that are running, so none touches the queue afterwards.
CmDeviceMonitor::~CmDeviceMonitor() {
    if (registration_) CM_Unregister_Notification(static_cast<HCMNOTIFICATION>(registration_));
}

Waitable CmDeviceMonitor::waitable() const { return registration_ ? queue_.waitable() : kNoWaitable; }

std::optional<DeviceChange> CmDeviceMonitor::next() { return queue_.next(); }

void CmDeviceMonitor::onInterfaceChange(bool arrival, std::wstring_view symbolicLink) {
    queue_.push(arrival ? DeviceChange::Kind::Arrival : DeviceChange::Kind::Removal, toUtf8(symbolicLink));
}

}  // namespace tarvik::platform
