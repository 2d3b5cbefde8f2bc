// The Windows HID class's attributes, capabilities and paths in the device link's terms:
// each collection's HIDP_CAPS as Windows reports it must give what the report-descriptor
// parser gives for the same collection, so both platforms find the mouse alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "HexFile.h"
#include "platform/HidCaps.h"
#include "platform/ReportDescriptor.h"

namespace tarvik::platform {
namespace {

auto fields(const HidCapabilities& c) {
    return std::tuple(c.usagePage, c.usage, c.featureReportLength, c.inputReportLength, c.outputReportLength);
}

struct CollectionCase {
    const char* file;
    std::size_t collection;  // index among the descriptor's top-level collections
    HidCapsFields windows;   // Usage, UsagePage, Input, Output, FeatureReportByteLength
};

void PrintTo(const CollectionCase& c, std::ostream* os) { *os << c.file << " #" << c.collection; }

// The mouse's command and event interfaces, and a keyboard interface whose three collections
// Windows lists as three paths (COL01-COL03).
constexpr CollectionCase kCollections[] = {
    {"mouse_command", 0, {0xFF00, 0xFF00, 33, 33, 9}},       {"mouse_event", 0, {0xFF01, 0xFF01, 8, 0, 0}},
    {"keyboard_multi_report", 0, {0x0006, 0x0001, 9, 2, 0}}, {"keyboard_multi_report", 1, {0x0001, 0x000C, 3, 0, 0}},
    {"keyboard_multi_report", 2, {0x0080, 0x0001, 2, 0, 0}},
};

class WindowsCollection : public testing::TestWithParam<CollectionCase> {};

TEST_P(WindowsCollection, GivesTheParsersCapabilities) {
    const CollectionCase& c = GetParam();
    const auto parsed = parseReportDescriptor(test::readHexFile(test::descriptorFile(c.file)));
    ASSERT_TRUE(parsed.has_value());
    ASSERT_LT(c.collection, parsed->collections.size());
    EXPECT_EQ(fields(capabilitiesFromCaps(c.windows)), fields(parsed->collections[c.collection]));
}

INSTANTIATE_TEST_SUITE_P(HidCaps, WindowsCollection, testing::ValuesIn(kCollections));

TEST(HidCaps, IdentityKeepsVendorProductAndVersion) {
    const HidIdentity id = identityFromAttributes({0x04D9, 0xA09F, 0x0105});
    EXPECT_EQ(std::tuple(id.vendor, id.product, id.version), std::tuple(0x04D9, 0xA09F, 0x0105));
}

TEST(HidCaps, HardwareIdComesFromThePathInEitherCase) {
    const struct {
        const char* path;
        std::optional<std::string> id;
    } cases[] = {
        {R"(\\?\hid#vid_04d9&pid_a09f&mi_01&col02#8&2d1a3c4b&0&0001#{4d1e55b2-f16f-11cf-88cb-001111000030})",
         "VID_04D9&PID_A09F"},
        {R"(\\?\HID#VID_04D9&PID_A09F&MI_02#7&1F2E3D4C&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030})",
         "VID_04D9&PID_A09F"},
        {R"(\\?\hid#vid_04d9&pid_a09f#6&abc&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030})", "VID_04D9&PID_A09F"},
        {R"(\\?\HID#Vid_04d9&Pid_a09f&MI_00#7&1&0&0000#{guid})", "VID_04D9&PID_A09F"},
        {R"(\\?\hid#vid_046d&pid_c077#6&1&0&0000#{guid})", "VID_046D&PID_C077"},  // another vendor's mouse
        // No identity to take: a Bluetooth path's other form, a short or overlong field.
        {R"(\\?\hid#{00001124-0000-1000-8000-00805f9b34fb}_vid&000205ac_pid&0255#9&1&0&0000#{guid})", std::nullopt},
        {R"(\\?\hid#vid_04d&pid_a09f#6&1#{guid})", std::nullopt},
        {R"(\\?\hid#vid_04d9f&pid_a09f#6&1#{guid})", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(hardwareIdFromPath(c.path), c.id);
    }
}

TEST(HidCaps, TransferBuffersTakeTheCollectionsExactLength) {
    using Bytes = std::vector<std::uint8_t>;
    const struct {
        Bytes report;
        std::uint16_t length;
        Bytes buffer;
    } cases[] = {
        {{0x00, 0x11, 0x22}, 5, {0x00, 0x11, 0x22, 0x00, 0x00}},  // padded with zeros
        {{0x06, 0x11, 0x22, 0x33}, 2, {0x06, 0x11}},              // cut to the length
        {{0x00, 0x11}, 2, {0x00, 0x11}},
        {{0x00, 0x11}, 0, {}},  // the collection has no such report
        {{}, 9, {}},            // no report-id byte to send
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(transferBuffer(c.report, c.length), c.buffer);
    }
}

}  // namespace
}  // namespace tarvik::platform
