// What the Windows HID class reports about one top-level collection (HIDD_ATTRIBUTES,
// HIDP_CAPS, its device path) turned into the device link's terms. Kept free of Windows
// headers so the same mapping is tested on every platform.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Hid.h"

namespace tarvik::platform {

// The fields of HIDD_ATTRIBUTES and HIDP_CAPS the backend uses, as Windows fills them in.
struct HidAttributesFields {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t versionNumber = 0;
};
struct HidCapsFields {
    std::uint16_t usage = 0;
    std::uint16_t usagePage = 0;
    std::uint16_t inputReportByteLength = 0;
    std::uint16_t outputReportByteLength = 0;
    std::uint16_t featureReportByteLength = 0;
};

HidIdentity identityFromAttributes(const HidAttributesFields& attributes);
// Windows' byte lengths already count the report-id byte (0 for a collection without
// numbered reports), as the device link's buffers do; 0 means no such report.
HidCapabilities capabilitiesFromCaps(const HidCapsFields& caps);

// "VID_04D9&PID_A09F" from an interface path such as
// \\?\hid#vid_04d9&pid_a09f&mi_01&col02#7&1a2b&0&0001#{4d1e55b2-...}, in either case;
// nullopt when the path names no vendor and product of four hex digits each.
std::optional<std::string> hardwareIdFromPath(std::string_view path);

// The buffer one transfer of a collection needs: Windows wants exactly the collection's
// report length. The caller's report is copied in and cut or zero-padded to `length`;
// empty when the collection has no such report or the caller gave no report-id byte.
std::vector<std::uint8_t> transferBuffer(std::span<const std::uint8_t> report, std::uint16_t length);

}  // namespace tarvik::platform
