// The hidraw backend against a fake sysfs tree (enumeration, identity, capabilities, open)
// and its handle against a socket pair standing in for a node (report framing, event reads).
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <array>
#include <filesystem>
#include <optional>
#include <vector>

#include "FakeSysfs.h"
#include "HexFile.h"
#include "platform/WakeEvent.h"
#include "platform/linux/HidrawBackend.h"

namespace tarvik::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Loads the named descriptor fixture from its hex file as raw report-descriptor bytes.
Bytes golden(const char* name) { return test::readHexFile(test::descriptorFile(name)); }

// Shared by every interface of the mouse: HID_ID's fields are bus, vendor and product, so 000004D9
// and 0000A09F become vendor 0x04D9 and product 0xA09F, while the version comes from the USB
// device's bcdDevice instead.
constexpr const char* kMouseUevent = "DRIVER=hid-generic\nHID_ID=0003:000004D9:0000A09F\nHID_NAME=USB Mouse\n";

// The mouse's two interfaces, an ordinary mouse of another vendor, an unrelated device with
// a garbage descriptor, one with nothing readable, a Bluetooth keyboard (no USB release
// number) and an interface whose device node is missing.
class HidrawTree : public testing::Test {
protected:
    // Fields are positional: number, USB device, uevent, descriptor, bcdDevice, then whether
    // /dev/hidrawN exists; nodes 2, 3 and 11 all hang off USB device "1-2".
    void SetUp() override {
        // bcdDevice "7200\n" is read as hex, so this node's expected version is 0x7200.
        tree.add({0, "1-1", "HID_ID=0003:0000046D:0000C077\n", golden("boot_mouse"), "7200\n"});
        // The three descriptor bytes cannot be parsed, so identity is still expected but
        // capabilities are not.
        tree.add({1, "1-3", "HID_ID=0003:00001234:00005678\n", Bytes{0xA1, 0x01, 0x06}, "0001\n"});
        tree.add({2, "1-2", kMouseUevent, golden("mouse_event"), "0105\n"});
        tree.add({3, "1-2", kMouseUevent, golden("mouse_command"), "0105\n"});
        // Nothing readable at all: neither identity nor capabilities are expected.
        tree.add({4, "1-4", std::nullopt, std::nullopt, std::nullopt});
        // Bus 0005 with no bcdDevice, so the expected version is 0.
        tree.add({10, "bt", "HID_ID=0005:0000046D:0000B342\n", golden("keyboard_multi_report"), std::nullopt});
        // The sysfs entry exists but /dev/hidraw11 does not.
        tree.add({11, "1-2", kMouseUevent, golden("mouse_command"), "0105\n", false});
    }

    // Declared before backend because members are built in declaration order and backend takes the
    // tree's paths.
    test::FakeSysfs tree;
    HidrawBackend backend{tree.sys(), tree.dev()};
};

// The extra class entries "hidrawX" and "other" carry no number and must be skipped; the order is
// numeric, so 10 comes after 4 rather than before 2 as text order would give, and node 11 is
// listed although it has no device node.
TEST_F(HidrawTree, EnumeratesNodesInKernelOrder) {
    std::filesystem::create_directories(tree.sys() / "class" / "hidraw" / "hidrawX");
    std::filesystem::create_directories(tree.sys() / "class" / "hidraw" / "other");
    const auto paths = backend.enumerate();
    ASSERT_TRUE(paths.has_value());
    std::vector<std::string> expected;
    for (unsigned n : {0, 1, 2, 3, 4, 10, 11}) expected.push_back(tree.devNode(n));
    EXPECT_EQ(*paths, expected);
}

// A missing class folder is an empty list, not a failure.
TEST_F(HidrawTree, NoHidrawClassMeansNoDevices) {
    std::filesystem::remove_all(tree.sys() / "class");
    const auto paths = backend.enumerate();
    ASSERT_TRUE(paths.has_value());
    EXPECT_TRUE(paths->empty());
}

// An empty optional means the backend must report nothing for that node.
struct NodeCase {
    unsigned node;
    std::optional<HidIdentity> identity;
    std::optional<HidCapabilities> caps;  // usage page, usage, feature, input, output
};

// Node 11 has no /dev entry yet both are expected, so both come from sysfs alone; node 10's
// keyboard has three top-level collections and the expected values are those of the first (page
// 0x0001, usage 0x0006, input 9, output 2).
TEST_F(HidrawTree, ReadsIdentityAndCapabilitiesWithoutOpening) {
    const NodeCase cases[] = {
        {0, HidIdentity{0x046D, 0xC077, 0x7200}, HidCapabilities{0x0001, 0x0002, 0, 4, 0}},
        {1, HidIdentity{0x1234, 0x5678, 0x0001}, std::nullopt},
        {2, HidIdentity{0x04D9, 0xA09F, 0x0105}, HidCapabilities{0xFF01, 0xFF01, 0, 8, 0}},
        {3, HidIdentity{0x04D9, 0xA09F, 0x0105}, HidCapabilities{0xFF00, 0xFF00, 9, 33, 33}},
        {4, std::nullopt, std::nullopt},
        {10, HidIdentity{0x046D, 0xB342, 0}, HidCapabilities{0x0001, 0x0006, 0, 9, 2}},
        {11, HidIdentity{0x04D9, 0xA09F, 0x0105}, HidCapabilities{0xFF00, 0xFF00, 9, 33, 33}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("hidraw" + std::to_string(c.node));
        const auto id = backend.identity(tree.devNode(c.node));
        // Checked first so c.identity is only dereferenced when a value is expected.
        ASSERT_EQ(id.has_value(), c.identity.has_value());
        if (id) {
            EXPECT_EQ(id->vendor, c.identity->vendor);
            EXPECT_EQ(id->product, c.identity->product);
            EXPECT_EQ(id->version, c.identity->version);
        }
        const auto caps = backend.capabilities(tree.devNode(c.node));
        ASSERT_EQ(caps.has_value(), c.caps.has_value());
        if (caps) {
            EXPECT_EQ(caps->usagePage, c.caps->usagePage);
            EXPECT_EQ(caps->usage, c.caps->usage);
            EXPECT_EQ(caps->featureReportLength, c.caps->featureReportLength);
            EXPECT_EQ(caps->inputReportLength, c.caps->inputReportLength);
            EXPECT_EQ(caps->outputReportLength, c.caps->outputReportLength);
        }
    }
}

// Each of these must yield nothing even though hidraw3 exists, including the traversal
// "../hidraw3/.." and the suffixed "hidraw3a".
TEST_F(HidrawTree, IgnoresPathsThatAreNotHidrawNodes) {
    for (const char* path : {"/dev/sda", "hidraw", "hidraw3a", "/dev/hidraw-1", "../hidraw3/..", ""}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(backend.identity(path).has_value());
        EXPECT_FALSE(backend.capabilities(path).has_value());
    }
}

// None only needs the device node to exist; Read, Write and ReadWrite also need a parsable
// descriptor, since report framing depends on it.
TEST_F(HidrawTree, OpensOnlyWhatCanBeFramed) {
    using Error = HidOpenError;
    const struct {
        unsigned node;
        HidAccess access;
        bool opens;
        Error error;  // lastOpenError() afterwards
    } cases[] = {
        {3, HidAccess::None, true, Error::None},    {3, HidAccess::ReadWrite, true, Error::None},
        {2, HidAccess::Read, true, Error::None},    {11, HidAccess::None, false, Error::Other},  // no device node
        {1, HidAccess::None, true, Error::None},     // existence is all that None proves
        {1, HidAccess::Read, false, Error::Other},   // garbage descriptor: report framing unknown
        {4, HidAccess::Write, false, Error::Other},  // no descriptor at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("hidraw" + std::to_string(c.node) + " access " + std::to_string(static_cast<int>(c.access)));
        EXPECT_EQ(backend.open(tree.devNode(c.node), c.access) != nullptr, c.opens);
        // Read after every open, so a successful open must leave the error at None again.
        EXPECT_EQ(backend.lastOpenError(), c.error);
    }
}

// A connection is the USB device's bus and device number, which the kernel gives anew on every
// plug-in, with the boot id: both interfaces of the mouse share it, a replug or a restart
// changes it, and where either cannot be read it cannot be told (empty).
TEST(HidrawConnection, IsTheUsbDeviceNumberAndTheBoot) {
    test::FakeSysfs tree;
    const std::filesystem::path boot = tree.sys() / "boot_id";
    test::FakeSysfs::write(boot, "6c1f04e2-8e6b-4d0e-9d35-1f0b4b8a2c11\n");
    // The two extra fields are busnum "1\n" and devnum "7\n"; with trailing newlines dropped they
    // give "usb 1-7" in the id.
    tree.add({2, "1-2", kMouseUevent, golden("mouse_event"), "0105\n", true, "1\n", "7\n"});
    tree.add({3, "1-2", kMouseUevent, golden("mouse_command"), "0105\n", true, "1\n", "7\n"});
    tree.add({10, "bt", "HID_ID=0005:0000046D:0000B342\n", golden("keyboard_multi_report"), std::nullopt});
    // The third argument is the boot-id file whose contents end the connection id.
    HidrawBackend backend{tree.sys(), tree.dev(), boot};
    const std::string first = backend.connectionId(tree.devNode(3));
    EXPECT_EQ(first, "usb 1-7 boot 6c1f04e2-8e6b-4d0e-9d35-1f0b4b8a2c11");
    EXPECT_EQ(backend.connectionId(tree.devNode(2)), first) << "one device, one connection";
    EXPECT_EQ(backend.connectionId(tree.devNode(10)), "") << "off USB";
    EXPECT_EQ(backend.connectionId("/dev/sda"), "");

    const std::filesystem::path usb = tree.sys() / "devices" / "usb1" / "1-2";
    // Only devnum changes, as the kernel assigns a new device number on replug.
    test::FakeSysfs::write(usb / "devnum", "8\n");  // unplugged and plugged in again
    const std::string replugged = backend.connectionId(tree.devNode(3));
    EXPECT_NE(replugged, first);
    test::FakeSysfs::write(boot, "0b7d6a1e-2222-4c4c-8888-0123456789ab\n");  // the machine restarted
    EXPECT_NE(backend.connectionId(tree.devNode(3)), replugged);
    std::filesystem::remove(boot);
    // Without a boot id the connection cannot be told, so the result is empty.
    EXPECT_EQ(backend.connectionId(tree.devNode(3)), "");
}

// One talker: every open of the node is another holder of its lock, released by unlocking or
// by closing the handle (as the kernel releases a killed program's).
TEST(HidrawConnection, OneHandleAtATimeHoldsTheCommands) {
    test::FakeSysfs tree;
    tree.add({3, "1-2", kMouseUevent, golden("mouse_command"), "0105\n"});
    HidrawBackend backend{tree.sys(), tree.dev()};
    // Two opens of one node are two separate holders of its lock.
    auto window = backend.open(tree.devNode(3), HidAccess::ReadWrite);
    auto tool = backend.open(tree.devNode(3), HidAccess::ReadWrite);
    ASSERT_TRUE(window && tool);
    EXPECT_TRUE(window->tryLockCommands());
    EXPECT_TRUE(window->tryLockCommands()) << "the holder again";
    EXPECT_FALSE(tool->tryLockCommands());
    window->unlockCommands();
    EXPECT_TRUE(tool->tryLockCommands());
    EXPECT_FALSE(window->tryLockCommands());
    // Destroying the handle closes it, which releases its lock without unlockCommands.
    tool.reset();
    EXPECT_TRUE(window->tryLockCommands());
}

// A SOCK_SEQPACKET pair keeps message boundaries, as a hidraw node keeps report boundaries.
class HidrawHandleTest : public testing::Test {
protected:
    // fds[0] becomes the handle under test and fds[1] is kept as the fake device; numbered says
    // whether the node's reports carry their own id byte.
    HidrawHandle handle(bool numbered) {
        std::array<int, 2> fds{};
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds.data()) != 0) {
            throw std::runtime_error("socketpair failed");
        }
        // Assigning closes the previous case's peer.
        peer = UniqueFd(fds[1]);
        return HidrawHandle(UniqueFd(fds[0]), numbered);
    }
    // Asserting on the full length ensures one report goes out as one message.
    void send(const Bytes& report) {
        ASSERT_EQ(::write(peer.get(), report.data(), report.size()), ssize_t(report.size()));
    }

    // Resetting it closes the device end, which the handle sees as an unplug.
    UniqueFd peer;
    // Shared by all cases, so tests must reset it between them.
    WakeEvent wake;
};

TEST_F(HidrawHandleTest, ReadsPutTheReportIdFirst) {
    const struct {
        const char* name;
        bool numbered;
        Bytes sent;
        Bytes expected;
    } cases[] = {
        {"numbered: id comes from the node", true, {0x06, 0x07, 0x00, 0x02}, {0x06, 0x07, 0x00, 0x02}},
        {"unnumbered: id 0 put in front", false, {0xAA, 0xBB}, {0x00, 0xAA, 0xBB}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = handle(c.numbered);
        // Larger than any report sent, so no read is truncated.
        std::array<std::uint8_t, 40> buffer{};
        send(c.sent);
        ASSERT_EQ(h.read(buffer), c.expected.size());
        EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + c.expected.size()), c.expected);

        // Sent again because the first read consumed the message.
        send(c.sent);
        const HidEventRead event = h.readEvent(buffer, wake);
        EXPECT_EQ(event.status, HidEventRead::Status::Report);
        ASSERT_EQ(event.length, c.expected.size());
        EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + c.expected.size()), c.expected);
    }
}

TEST_F(HidrawHandleTest, EventReadEndsOnWakeOrUnplug) {
    using Status = HidEventRead::Status;
    const struct {
        const char* name;
        bool dataPending;
        bool wakeSet;
        bool unplugged;
        Status expected;
    } cases[] = {
        {"wake-up", false, true, false, Status::Woken},
        {"wake-up wins over pending data", true, true, false, Status::Woken},
        {"device gone", false, false, true, Status::Gone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = handle(false);
        // Cleared so a wake set by an earlier case does not leak into this one.
        wake.reset();
        // With both data and a wake pending, the expected result is Woken, so the wake is checked
        // before the data.
        if (c.dataPending) send({0x01});
        if (c.wakeSet) wake.set();
        if (c.unplugged) peer.reset();
        std::array<std::uint8_t, 40> buffer{};
        EXPECT_EQ(h.readEvent(buffer, wake).status, c.expected);
    }
    // Left clear for any later use of the fixture.
    wake.reset();
}

// A socket rejects HID ioctls, empty buffers do nothing, and a closed peer ends reads and writes;
// each must come back as false or 0 rather than an exception.
TEST_F(HidrawHandleTest, FailuresAreReturnedNotThrown) {
    auto h = handle(false);
    std::array<std::uint8_t, 9> feature{};
    EXPECT_FALSE(h.setFeature(feature));  // a socket takes no HID ioctl
    EXPECT_FALSE(h.getFeature(feature));
    EXPECT_FALSE(h.setFeature({}));
    EXPECT_FALSE(h.write({}));
    EXPECT_EQ(h.read({}), 0u);
    peer.reset();
    EXPECT_EQ(h.read(feature), 0u);
    EXPECT_FALSE(h.write(feature));
}

// The leading 0x00 is written as it is, so the peer receives exactly the four bytes.
TEST_F(HidrawHandleTest, WritesTheBufferAsGiven) {
    auto h = handle(false);
    const Bytes report{0x00, 0x11, 0x22, 0x33};
    ASSERT_TRUE(h.write(report));
    std::array<std::uint8_t, 40> received{};
    ASSERT_EQ(::read(peer.get(), received.data(), received.size()), ssize_t(report.size()));
    EXPECT_EQ(Bytes(received.begin(), received.begin() + report.size()), report);
}

}  // namespace
}  // namespace tarvik::platform
