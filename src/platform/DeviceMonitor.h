// Arrival and removal notifications of HID interfaces, with the interface path.
#pragma once

#include <optional>
#include <string>

#include "platform/Waitable.h"

namespace tarvik::platform {

struct DeviceChange {
    enum class Kind { Arrival, Removal };
    Kind kind = Kind::Arrival;
    std::string path;        // interface path, as HidBackend::enumerate lists it
    std::string hardwareId;  // "VID_04D9&PID_A09F" style identity, matched by the device link
};

class DeviceMonitor {
public:
    virtual ~DeviceMonitor() = default;
    // Ready when a change is pending; kNoWaitable when changes are never delivered.
    virtual Waitable waitable() const = 0;
    // The next pending change, without blocking; nullopt when none is pending.
    virtual std::optional<DeviceChange> next() = 0;
};

}  // namespace tarvik::platform
