// Mapping of the Windows HID class's attributes, capabilities and paths; no Windows calls.
#include "platform/HidCaps.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace tarvik::platform {
namespace {

// Upper-cases byte by byte, casting through unsigned char so that bytes above 127 stay valid for
// toupper; this lets lowercase "vid_04d9" match the key "VID_".
std::string upper(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

// Four hex digits right after `key` in the upper-cased path, ending the path's field.
std::optional<std::uint16_t> hexAfter(std::string_view path, std::string_view key) {
    // Only the first occurrence of the key is tried, so if that one fails the check, a later valid
    // one is ignored.
    const auto at = path.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    // Near the end of the path, substr returns fewer than four characters, and the size check
    // rejects that.
    const std::string_view digits = path.substr(at + key.size(), 4);
    if (digits.size() != 4) return std::nullopt;
    std::uint16_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    const std::string_view rest = path.substr(at + key.size() + 4);
    // The fifth character must end the field, so "VID_04D9X" is rejected while "VID_04D9&" or a
    // path ending in "VID_04D9" passes.
    if (!rest.empty() && rest.front() != '&' && rest.front() != '#' && rest.front() != '\\') return std::nullopt;
    return value;
}

}  // namespace

HidIdentity identityFromAttributes(const HidAttributesFields& attributes) {
    return {attributes.vendorId, attributes.productId, attributes.versionNumber};
}

HidCapabilities capabilitiesFromCaps(const HidCapsFields& caps) {
    return {caps.usagePage, caps.usage, caps.featureReportByteLength, caps.inputReportByteLength,
            caps.outputReportByteLength};
}

std::optional<std::string> hardwareIdFromPath(std::string_view path) {
    const std::string text = upper(path);
    const auto vendor = hexAfter(text, "VID_");
    const auto product = hexAfter(text, "PID_");
    if (!vendor || !product) return std::nullopt;
    // Sized for the longest result plus its terminator; %04X of a 16-bit value never exceeds four
    // digits, so snprintf never truncates.
    char id[sizeof "VID_FFFF&PID_FFFF"];
    std::snprintf(id, sizeof id, "VID_%04X&PID_%04X", unsigned{*vendor}, unsigned{*product});
    return id;
}

std::vector<std::uint8_t> transferBuffer(std::span<const std::uint8_t> report, std::uint16_t length) {
    if (length == 0 || report.empty()) return {};
    std::vector<std::uint8_t> buffer(length, 0);
    // A 3-byte report with length 8 gives those 3 bytes and then 5 zeros, while a 10-byte report
    // keeps only its first 8.
    std::copy_n(report.begin(), std::min<std::size_t>(report.size(), length), buffer.begin());
    return buffer;
}

}  // namespace tarvik::platform
