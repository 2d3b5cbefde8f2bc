// HID class backend: SetupAPI for the list, hid.dll for identity, capabilities and feature
// reports, overlapped ReadFile/WriteFile for input and output reports.
#include "platform/win32/HidClassBackend.h"

#include <windows.h>
// SetupAPI needs windows.h's types first.
#include <setupapi.h>

#include <algorithm>
#include <array>
#include <cwctype>

#include "base/WideText.h"
#include "platform/HidCaps.h"
#include "platform/Waitable.h"
#include "platform/WakeEvent.h"
#include "platform/win32/HidHeaders.h"

namespace tarvik::platform {
namespace {

// The device information set of SetupDiGetClassDevsW, destroyed with its owner.
class DeviceInfoSet {
public:
    explicit DeviceInfoSet(HDEVINFO set) : set_(set) {}
    ~DeviceInfoSet() {
        if (set_ != INVALID_HANDLE_VALUE) ::SetupDiDestroyDeviceInfoList(set_);
    }
    DeviceInfoSet(const DeviceInfoSet&) = delete;
    DeviceInfoSet& operator=(const DeviceInfoSet&) = delete;
    HDEVINFO get() const { return set_; }
    bool valid() const { return set_ != INVALID_HANDLE_VALUE; }

private:
    HDEVINFO set_;
};

DWORD accessRights(HidAccess access) {
    switch (access) {
    case HidAccess::None: return 0;
    case HidAccess::Read: return GENERIC_READ;
    case HidAccess::Write: return GENERIC_WRITE;
    case HidAccess::ReadWrite: return GENERIC_READ | GENERIC_WRITE;
    }
    return 0;
}

// Other programs (and the system, for keyboards and mice) keep collections open: sharing
// both ways is what lets the probes and the event collection's opens succeed beside them. The
// command collection is shared too, so that tarvikctl works while the window runs in the tray;
// the programs of this utility take turns through the collection's named mutex (CommandLock).
// A program that holds the collection for itself alone still makes this open fail with a
// sharing violation, and the user is told to close it.
UniqueHandle openCollection(const std::string& path, HidAccess access) {
    const std::wstring wide = toWide(path);
    return UniqueHandle(::CreateFileW(wide.c_str(), accessRights(access), FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr));
}

std::optional<HidCapabilities> capabilitiesOf(HANDLE device) {
    PHIDP_PREPARSED_DATA preparsed = nullptr;
    if (!::HidD_GetPreparsedData(device, &preparsed)) return std::nullopt;
    HIDP_CAPS caps{};
    const NTSTATUS status = ::HidP_GetCaps(preparsed, &caps);
    ::HidD_FreePreparsedData(preparsed);
    if (status != HIDP_STATUS_SUCCESS) return std::nullopt;
    return capabilitiesFromCaps({caps.Usage, caps.UsagePage, caps.InputReportByteLength, caps.OutputReportByteLength,
                                 caps.FeatureReportByteLength});
}

std::optional<std::string> interfacePath(HDEVINFO set, SP_DEVICE_INTERFACE_DATA& data) {
    DWORD size = 0;
    ::SetupDiGetDeviceInterfaceDetailW(set, &data, nullptr, 0, &size, nullptr);
    if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) return std::nullopt;
    // The detail is a header followed by the path; storage of DWORDs keeps it aligned.
    std::vector<DWORD> storage((size + sizeof(DWORD) - 1) / sizeof(DWORD));
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(storage.data());
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    if (!::SetupDiGetDeviceInterfaceDetailW(set, &data, detail, size, nullptr, nullptr)) return std::nullopt;
    return toUtf8(detail->DevicePath);
}

// DEVPKEY_Device_LastArrivalDate, a FILETIME: devpkey.h defines its keys only where INITGUID is.
const DEVPROPKEY kLastArrivalDate{{0x83da6326, 0x97a6, 0x4088, {0x94, 0x53, 0xa1, 0x92, 0x3f, 0x57, 0x3b, 0x29}}, 102};

// Each overlapped transfer has an event of its own, so a read and a write on one handle
// from two threads never wait on each other's completion.
struct Transfer {
    UniqueHandle done{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    OVERLAPPED overlapped{};
    Transfer() { overlapped.hEvent = done.get(); }
};

// "Local\\Tarvik-commands-" and the collection's path in lower case, its backslashes (which a
// mutex name may not hold) made '#': every program's open of the collection names the same one.
std::wstring commandMutexName(const std::string& path) {
    std::wstring name = L"Local\\Tarvik-commands-";
    for (const wchar_t c : toWide(path)) name += c == L'\\' ? L'#' : static_cast<wchar_t>(::towlower(c));
    return name.substr(0, MAX_PATH - 1);
}

}  // namespace

HidClassHandle::HidClassHandle(UniqueHandle device, const HidCapabilities& caps, const std::string& path)
    : device_(std::move(device)),
      caps_(caps),
      commandMutex_(::CreateMutexW(nullptr, FALSE, commandMutexName(path).c_str())) {}

HidClassHandle::~HidClassHandle() { unlockCommands(); }

bool HidClassHandle::tryLockCommands() {
    if (holdsCommands_) return true;
    // Without a mutex the commands go unguarded; an abandoned one (its holder died) is ours now.
    if (!commandMutex_) return true;
    const DWORD waited = ::WaitForSingleObject(commandMutex_.get(), 0);
    if (waited == WAIT_TIMEOUT) return false;
    holdsCommands_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    return true;
}

void HidClassHandle::unlockCommands() {
    if (!holdsCommands_) return;
    ::ReleaseMutex(commandMutex_.get());
    holdsCommands_ = false;
}

bool HidClassHandle::setFeature(std::span<const std::uint8_t> report) {
    std::vector<std::uint8_t> buffer = transferBuffer(report, caps_.featureReportLength);
    if (buffer.empty()) return false;
    return ::HidD_SetFeature(device_.get(), buffer.data(), static_cast<ULONG>(buffer.size()));
}

bool HidClassHandle::getFeature(std::span<std::uint8_t> report) {
    // The id byte the caller put first says which report to get.
    std::vector<std::uint8_t> buffer =
        transferBuffer(report.first(std::min<std::size_t>(report.size(), 1)), caps_.featureReportLength);
    if (buffer.empty()) return false;
    if (!::HidD_GetFeature(device_.get(), buffer.data(), static_cast<ULONG>(buffer.size()))) return false;
    std::copy_n(buffer.begin(), std::min(buffer.size(), report.size()), report.begin());
    return true;
}

HidClassHandle::Outcome HidClassHandle::overlappedRead(std::vector<std::uint8_t>& buffer, DWORD& got, WakeEvent* wake) {
    // A wake-up already set wins before anything is taken from the device.
    if (wake && wake->isSet()) return Outcome::Woken;
    Transfer transfer;
    if (!transfer.done) return Outcome::Failed;
    OVERLAPPED& overlapped = transfer.overlapped;
    if (!::ReadFile(device_.get(), buffer.data(), static_cast<DWORD>(buffer.size()), nullptr, &overlapped) &&
        ::GetLastError() != ERROR_IO_PENDING)
        return Outcome::Failed;
    if (wake) {
        const std::array<Waitable, 2> sources{wake->waitable(), transfer.done.get()};
        const auto ready = waitForAny(sources);
        if (ready != 1) {
            // The buffer is free only once the cancelled read has ended. A report that completed
            // it first is handed over rather than lost; the next read then sees the wake-up.
            ::CancelIoEx(device_.get(), &overlapped);
            if (::GetOverlappedResult(device_.get(), &overlapped, &got, TRUE) && got > 0) return Outcome::Done;
            return ready == 0 ? Outcome::Woken : Outcome::Failed;
        }
    }
    return ::GetOverlappedResult(device_.get(), &overlapped, &got, TRUE) ? Outcome::Done : Outcome::Failed;
}

std::size_t HidClassHandle::read(std::span<std::uint8_t> report) {
    if (report.empty() || caps_.inputReportLength == 0) return 0;
    std::vector<std::uint8_t> buffer(caps_.inputReportLength, 0);
    DWORD got = 0;
    if (overlappedRead(buffer, got, nullptr) != Outcome::Done || got == 0) return 0;
    const std::size_t placed = std::min<std::size_t>(got, report.size());
    std::copy_n(buffer.begin(), placed, report.begin());
    return placed;
}

bool HidClassHandle::write(std::span<const std::uint8_t> report) {
    std::vector<std::uint8_t> buffer = transferBuffer(report, caps_.outputReportLength);
    Transfer transfer;
    if (buffer.empty() || !transfer.done) return false;
    OVERLAPPED& overlapped = transfer.overlapped;
    DWORD put = 0;
    if (!::WriteFile(device_.get(), buffer.data(), static_cast<DWORD>(buffer.size()), nullptr, &overlapped) &&
        ::GetLastError() != ERROR_IO_PENDING)
        return false;
    return ::GetOverlappedResult(device_.get(), &overlapped, &put, TRUE) && put == buffer.size();
}

// Any failed read is Gone: an unplugged device fails it with ERROR_DEVICE_NOT_CONNECTED (or
// ERROR_GEN_FAILURE, ERROR_OPERATION_ABORTED on some drivers), and a handle that failed once
// is not read again.
HidEventRead HidClassHandle::readEvent(std::span<std::uint8_t> report, WakeEvent& wake) {
    if (report.empty() || caps_.inputReportLength == 0) return {HidEventRead::Status::Gone, 0};
    std::vector<std::uint8_t> buffer(caps_.inputReportLength, 0);
    DWORD got = 0;
    switch (overlappedRead(buffer, got, &wake)) {
    case Outcome::Woken: return {HidEventRead::Status::Woken, 0};
    case Outcome::Failed: return {HidEventRead::Status::Gone, 0};
    case Outcome::Done: break;
    }
    if (got == 0) return {HidEventRead::Status::Gone, 0};
    const std::size_t placed = std::min<std::size_t>(got, report.size());
    std::copy_n(buffer.begin(), placed, report.begin());
    return {HidEventRead::Status::Report, placed};
}

HidOpenError hidOpenErrorOf(unsigned long win32Error) {
    return win32Error == ERROR_ACCESS_DENIED || win32Error == ERROR_SHARING_VIOLATION ? HidOpenError::Denied
                                                                                      : HidOpenError::Other;
}

std::optional<std::vector<std::string>> HidClassBackend::enumerate() {
    GUID hidGuid{};
    ::HidD_GetHidGuid(&hidGuid);
    const DeviceInfoSet set(::SetupDiGetClassDevsW(&hidGuid, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE));
    if (!set.valid()) return std::nullopt;
    std::vector<std::string> paths;
    for (DWORD index = 0;; ++index) {
        SP_DEVICE_INTERFACE_DATA data{};
        data.cbSize = sizeof data;
        if (!::SetupDiEnumDeviceInterfaces(set.get(), nullptr, &hidGuid, index, &data)) {
            if (::GetLastError() == ERROR_NO_MORE_ITEMS) break;
            return std::nullopt;
        }
        // An interface that went away between the two calls is simply not listed.
        if (auto path = interfacePath(set.get(), data)) paths.push_back(std::move(*path));
    }
    return paths;
}

std::optional<HidIdentity> HidClassBackend::identity(const std::string& path) {
    const UniqueHandle device = openCollection(path, HidAccess::None);
    if (!device) return std::nullopt;
    HIDD_ATTRIBUTES attributes{};
    attributes.Size = sizeof attributes;
    if (!::HidD_GetAttributes(device.get(), &attributes)) return std::nullopt;
    return identityFromAttributes({attributes.VendorID, attributes.ProductID, attributes.VersionNumber});
}

std::optional<HidCapabilities> HidClassBackend::capabilities(const std::string& path) {
    const UniqueHandle device = openCollection(path, HidAccess::None);
    if (!device) return std::nullopt;
    return capabilitiesOf(device.get());
}

std::unique_ptr<HidHandle> HidClassBackend::open(const std::string& path, HidAccess access) {
    lastOpenError_ = HidOpenError::Other;
    UniqueHandle device = openCollection(path, access);
    if (!device) {
        lastOpenError_ = hidOpenErrorOf(::GetLastError());
        return nullptr;
    }
    // The report lengths frame every transfer; a collection without them is not used.
    const auto caps = capabilitiesOf(device.get());
    if (!caps) return nullptr;
    lastOpenError_ = HidOpenError::None;
    return std::make_unique<HidClassHandle>(std::move(device), *caps, path);
}

std::string HidClassBackend::connectionId(const std::string& path) {
    const DeviceInfoSet set(::SetupDiCreateDeviceInfoList(nullptr, nullptr));
    if (!set.valid()) return {};
    SP_DEVICE_INTERFACE_DATA interfaceData{};
    interfaceData.cbSize = sizeof interfaceData;
    if (!::SetupDiOpenDeviceInterfaceW(set.get(), toWide(path).c_str(), 0, &interfaceData)) return {};
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    if (!::SetupDiGetDeviceInterfaceDetailW(set.get(), &interfaceData, nullptr, 0, nullptr, &device) &&
        ::GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return {};
    std::array<wchar_t, 512> instance{};
    if (!::SetupDiGetDeviceInstanceIdW(set.get(), &device, instance.data(), static_cast<DWORD>(instance.size()),
                                       nullptr))
        return {};
    FILETIME arrived{};
    DEVPROPTYPE type = 0;
    if (!::SetupDiGetDevicePropertyW(set.get(), &device, &kLastArrivalDate, &type, reinterpret_cast<PBYTE>(&arrived),
                                     sizeof arrived, nullptr, 0) ||
        type != DEVPROP_TYPE_FILETIME)
        return {};
    const unsigned long long stamp =
        (static_cast<unsigned long long>(arrived.dwHighDateTime) << 32) | arrived.dwLowDateTime;
    return toUtf8(instance.data()) + " arrived " + std::to_string(stamp);
}

}  // namespace tarvik::platform
