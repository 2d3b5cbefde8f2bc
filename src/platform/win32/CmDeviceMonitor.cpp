// Configuration-manager notifications of the HID interface class, queued for the program.
#include "platform/win32/CmDeviceMonitor.h"

#include <windows.h>
// cfgmgr32.h needs windows.h's types first.
#include <cfgmgr32.h>

#include "base/WideText.h"
#include "platform/win32/HidHeaders.h"

namespace tarvik::platform {
namespace {

// mingw-w64's cfgmgr32.h has the types of these two calls but not their declarations.
using RegisterCall = CONFIGRET(WINAPI*)(PCM_NOTIFY_FILTER, PVOID, PCM_NOTIFY_CALLBACK, PHCMNOTIFICATION);
using UnregisterCall = CONFIGRET(WINAPI*)(HCMNOTIFICATION);

// The calls are looked up rather than imported: Windows before 8 lacks them, and wine 8
// exports them as stubs that end the process when called. Such a stub lies in no loaded
// module, a real function (or one forwarded to another DLL) does; without them the monitor
// reports no changes.
template <typename Call>
Call systemCall(HMODULE module, const char* name) {
    const FARPROC address = module ? ::GetProcAddress(module, name) : nullptr;
    HMODULE owner = nullptr;
    if (!address ||
        !::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              reinterpret_cast<LPCWSTR>(address), &owner))
        return nullptr;
    return reinterpret_cast<Call>(reinterpret_cast<void (*)()>(address));
}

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

CmDeviceMonitor::CmDeviceMonitor() : cfgmgr_(::LoadLibraryExW(L"cfgmgr32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    const auto registerCall = systemCall<RegisterCall>(static_cast<HMODULE>(cfgmgr_), "CM_Register_Notification");
    unregister_ = reinterpret_cast<void (*)()>(
        systemCall<UnregisterCall>(static_cast<HMODULE>(cfgmgr_), "CM_Unregister_Notification"));
    if (!registerCall || !unregister_) return;
    CM_NOTIFY_FILTER filter{};
    filter.cbSize = sizeof filter;
    filter.FilterType = CM_NOTIFY_FILTER_TYPE_DEVICEINTERFACE;
    ::HidD_GetHidGuid(&filter.u.DeviceInterface.ClassGuid);
    HCMNOTIFICATION registration = nullptr;
    if (registerCall(&filter, this, interfaceChanged, &registration) == CR_SUCCESS) registration_ = registration;
}

// Unregistering waits for callbacks that are running, so none touches the queue afterwards.
CmDeviceMonitor::~CmDeviceMonitor() {
    if (registration_) reinterpret_cast<UnregisterCall>(unregister_)(static_cast<HCMNOTIFICATION>(registration_));
    if (cfgmgr_) ::FreeLibrary(static_cast<HMODULE>(cfgmgr_));
}

Waitable CmDeviceMonitor::waitable() const { return registration_ ? queue_.waitable() : kNoWaitable; }

std::optional<DeviceChange> CmDeviceMonitor::next() { return queue_.next(); }

void CmDeviceMonitor::onInterfaceChange(bool arrival, std::wstring_view symbolicLink) {
    queue_.push(arrival ? DeviceChange::Kind::Arrival : DeviceChange::Kind::Removal, toUtf8(symbolicLink));
}

}  // namespace tarvik::platform
