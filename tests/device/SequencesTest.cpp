// SyncSensorSettings and ApplySettings end to end against the simulated mouse: order of the
// commands, their pauses, what is kept from the answers, and a hostile or vanishing mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "SimRig.h"
#include "device/CommandLock.h"
#include "device/Commands.h"
#include "device/Sequences.h"

namespace tarvik {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Collects the first byte of each command the simulated mouse received, in the order they arrived,
// so a test can compare the whole sequence against one expected list.
std::vector<std::uint8_t> opcodes(const simulator::SimulatedMouse& mouse) {
    std::vector<std::uint8_t> out;
    for (const auto& p : mouse.commands()) out.push_back(p[0]);
    return out;
}

// Every field gets a distinct value, so a test can tell which one ended up where: dpiColor[i] is
// 0xA0 + i, and macroSlots[i] is i * 7 + 1 (slot 2 gets 15).
ConfigRecord sampleRecord() {
    ConfigRecord r;
    r.reportRateCode = 2;
    r.dpiEnabled = {1, 1, 1, 1};
    r.dpiLevel = {1, 2, 3, 4};
    for (std::size_t i = 0; i < r.dpiColor.size(); ++i) r.dpiColor[i] = static_cast<Byte>(0xA0 + i);
    for (std::size_t i = 0; i < r.macroSlots.size(); ++i) r.macroSlots[i] = static_cast<Byte>(i * 7 + 1);
    return r;
}

// The constructor connects, so every apply starts on a handshaken link; each test builds a fresh
// rig, so no state carries over between them.
struct ApplyRig : test::SimRig {
    ConfigRecord record = sampleRecord();
    int saves = 0;
    std::size_t commandsAtSave = 0;
    ApplyOutcome outcome;
    ApplyRig() { connect(); }
    void apply() {
        outcome = ApplySettings(ctx, record, [this] {
            ++saves;
            // The command count is taken inside the save callback; when it equals the final count,
            // no command was sent after the save.
            commandsAtSave = mouse().commands().size();
        });
    }
};

// Only bit 6 (0x40) of option2 is set on the way out and the other bits are kept: 0x05 becomes
// 0x45, 0x45 stays 0x45, 0x80 becomes 0xC0, and 0x00 becomes 0x40.
TEST(SyncSensorSettings, SetsBit6OfOption2AndTakesTheSensorType) {
    struct Case {
        std::uint8_t type, option2, sent;
    };
    const Case cases[] = {{0, 0x05, 0x45}, {1, 0x45, 0x45}, {2, 0x80, 0xC0}, {3, 0x00, 0x40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << int(c.option2));
        // A new rig for each case, so the command list, the traces and the pauses start empty each
        // time.
        test::SimRig rig;
        rig.connect();
        rig.mouse().state().sensorSettings = {c.type, 0x02, 0x11, c.option2};
        SyncSensorSettings(rig.ctx);
        // Exactly two commands are expected; the second one carries the settings that were sent.
        ASSERT_EQ(rig.mouse().commands().size(), 2u);
        const auto& sent = rig.mouse().commands()[1];
        // Only the first seven bytes are compared, so the packet's last byte is not checked here.
        EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 7), (Bytes{0x03, c.type, 0x02, 0x11, c.sent, 0, 0}));
        EXPECT_EQ(rig.image.sensorTypeInUse, c.type);
        // The sync runs without any pause on the clock.
        EXPECT_TRUE(rig.clock.pauses.empty());
        ASSERT_EQ(rig.sink.traces.size(), 1u);
        // Rate and Option1 appear as the fixed 02 and 11 set above; only the type and the original
        // option2 (not the value sent) vary in the expected trace.
        char line[96];
        std::snprintf(line, sizeof line, "Sensor Type:%02x\n,,Rate:02\n,Option1:11\n,Option2:%02x\n", c.type,
                      c.option2);
        EXPECT_EQ(rig.sink.traces[0], line);
    }
}

// The list is 12 fixed opcodes, then 12 of 0x13, 12 of 0x93 and 4 of 0x12, which makes 40
// commands; commandsAtSave equal to 40 shows the save comes after the last one.
TEST(ApplySettings, PutsTheOpcodesOnTheWireInOrderThenSaves) {
    ApplyRig rig;
    rig.apply();
    std::vector<std::uint8_t> expected{0x01, 0x8D, 0x87, 0x87, 0x90, 0x90, 0x10, 0x10, 0x07, 0x07, 0x0D, 0x11};
    expected.insert(expected.end(), 12, 0x13);
    expected.insert(expected.end(), 12, 0x93);
    expected.insert(expected.end(), 4, 0x12);
    EXPECT_EQ(opcodes(rig.mouse()), expected);
    EXPECT_TRUE(rig.mouse().badChecksums().empty());
    EXPECT_EQ(rig.saves, 1);
    EXPECT_EQ(rig.commandsAtSave, expected.size());
    EXPECT_EQ(rig.mouse().state().reportRate, 2);
}

// The counts are 11 pauses for the head, 5 per macro slot (60), 12 for the 0x93 run and 3 per key
// matrix (12). The sums are 25 + 168 + 24 + 32 = 249.
TEST(ApplySettings, PausesAreThoseOfTheProtocol) {
    ApplyRig rig;
    rig.apply();
    std::vector<unsigned> expected{2, 2, 2, 2, 3, 2, 3, 2, 2, 2, 3};  // 87 87 90 90 10 10 07 07 (0D) 11
    for (int slot = 0; slot < 12; ++slot) expected.insert(expected.end(), {3, 3, 3, 3, 2});
    expected.insert(expected.end(), 12, 2);
    for (int matrix = 0; matrix < 4; ++matrix) expected.insert(expected.end(), {3, 3, 2});
    EXPECT_EQ(rig.clock.pauses, expected);
    EXPECT_EQ(rig.clock.totalMs(), kApplySettingsPauseMs);
    // Pinning the constant means a change to it cannot pass unnoticed through the totalMs check
    // above.
    EXPECT_EQ(kApplySettingsPauseMs, 249u);
}

// c[0] and c[1] are 0x01 and 0x8D, so c[2] and c[3] are the two 0x87 requests. The second one
// carries index 1 and the first answer's three bytes, and the mouse's second set is left as it
// was.
TEST(ApplySettings, SecondLightSetRequestCarriesTheFirstAnswer) {
    ApplyRig rig;
    rig.mouse().state().lightOptionSets = {{{0x21, 0x22, 0x23}, {0x31, 0x32, 0x33}}};
    rig.apply();
    const auto& c = rig.mouse().commands();
    ASSERT_GE(c.size(), 4u);
    EXPECT_EQ(c[2], (CommandPacket{0x87, 0, 0, 0, 0, 0, 0, 0x78}));
    EXPECT_EQ(c[3][1], 1);
    EXPECT_EQ(Bytes(c[3].begin() + 2, c[3].begin() + 7), (Bytes{0x21, 0x22, 0x23, 0, 0}));
    EXPECT_EQ(rig.mouse().state().lightOptionSets[1], (std::array<std::uint8_t, 3>{0x31, 0x32, 0x33}));
}

// The answer's length byte decides how much of color block 0 is replaced, never more than 24.
TEST(ApplySettings, ColorAnswerLengthDecidesWhatIsKept) {
    // Trace for 10: bytes 0..9 become the simulator's 0x40..0x49, and 10..23 keep the 0x77 fill.
    // For 0 nothing is replaced. For 255 the length is clipped to 24, so the whole block is
    // replaced.
    for (int claimed : {24, 10, 0, 255}) {
        SCOPED_TRACE(claimed);
        ApplyRig rig;
        rig.mouse().hostile().claimedBlockLength = claimed;
        rig.image.colorBlocks[0].fill(0x77);
        rig.apply();
        const std::size_t kept = std::min(claimed, 24);
        for (std::size_t i = 0; i < 24; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rig.image.colorBlocks[0][i], i < kept ? 0x40 + i : 0x77);
        }
        // The mouse ends up storing exactly the merged block, which shows the block is written
        // back after it is read.
        EXPECT_EQ(rig.mouse().state().colorBlocks[0], rig.image.colorBlocks[0]);
        EXPECT_EQ(rig.saves, 1);
    }
}

// The mouse's matrices start as 0xAB everywhere. Afterwards, bytes 0..63 match the image and are
// not all zero, while matrices 2 and 4 (bytes 64..127 and 192..255) hold only zeros.
TEST(ApplySettings, KeyMatricesTwoAndFourGoOutAsZeros) {
    ApplyRig rig;
    rig.mouse().state().keyMatrices.fill(0xAB);
    rig.apply();
    const auto& stored = rig.mouse().state().keyMatrices;
    EXPECT_TRUE(std::equal(stored.begin(), stored.begin() + 64, rig.image.keyMatrices.begin()));
    EXPECT_TRUE(std::any_of(stored.begin(), stored.begin() + 64, [](auto b) { return b != 0; }));
    for (int m : {2, 4}) {
        SCOPED_TRACE(m);
        EXPECT_TRUE(std::all_of(stored.begin() + 64 * (m - 1), stored.begin() + 64 * m, [](auto b) { return b == 0; }));
    }
    EXPECT_EQ(rig.mouse().state().macroSlots, rig.record.macroSlots);
}

// Only traces starting with "Write KeyMatrix[" are kept, and one is expected per matrix.
TEST(ApplySettings, KeyMatrixTraceShowsLittleEndianEntries) {
    ApplyRig rig;
    rig.apply();
    std::vector<std::string> matrixTraces;
    std::ranges::copy_if(rig.sink.traces, std::back_inserter(matrixTraces),
                         [](const std::string& t) { return t.starts_with("Write KeyMatrix["); });
    ASSERT_EQ(matrixTraces.size(), 4u);
    const auto& m = rig.image.keyMatrices;
    char first[16];
    // The first entry is printed from m[3] down to m[0], which is the four bytes read as a
    // little-endian word.
    std::snprintf(first, sizeof first, "%02x%02x%02x%02x\n", m[3], m[2], m[1], m[0]);
    EXPECT_TRUE(matrixTraces[0].starts_with(std::string("Write KeyMatrix[1]:\n") + first)) << matrixTraces[0];
    // There are 17 line breaks: the header plus 16 four-byte entries, which covers 64 bytes.
    EXPECT_EQ(std::ranges::count(matrixTraces[0], '\n'), 17);
    EXPECT_EQ(
        matrixTraces[1], "Write KeyMatrix[2]:\n00000000\n" + [] {
            std::string s;
            for (int i = 0; i < 15; ++i) s += " 00000000\n";
            return s;
        }());
}

// A broken mouse or one unplugged mid-way: the sequence ends, keeps its pauses, writes
// nothing outside its blocks, and the files are still saved; it is done only where every
// transfer went through (a read of chunks that never come is a transfer that failed).
TEST(ApplySettings, HostileOrVanishingMouseStillRunsToTheEnd) {
    // setup is a plain function pointer; the captureless lambdas in the table convert to it.
    struct Case {
        const char* name;
        void (*setup)(test::SimRig&);
        bool blocksKept;  // color block 0 and the macro image keep what they held
        bool done;
    };
    const Case cases[] = {
        {"oversized lengths", [](test::SimRig& r) { r.mouse().hostile().claimedBlockLength = 255; }, false, true},
        {"out-of-range numbers", [](test::SimRig& r) { r.mouse().hostile().outOfRangeNumbers = true; }, true, true},
        {"garbage answers", [](test::SimRig& r) { r.mouse().hostile().garbageAnswers = true; }, false, false},
        {"short answers", [](test::SimRig& r) { r.mouse().hostile().shortAnswers = true; }, false, false},
        {"wrong report ids", [](test::SimRig& r) { r.mouse().hostile().reportId = 5; }, false, true},
        {"unplugged after 1", [](test::SimRig& r) { r.backend.unplugAfterTransfers(1); }, false, false},
        {"unplugged after 7", [](test::SimRig& r) { r.backend.unplugAfterTransfers(7); }, false, false},
        {"unplugged in the macro slots", [](test::SimRig& r) { r.backend.unplugAfterTransfers(60); }, false, false},
        {"unplugged in the key matrices", [](test::SimRig& r) { r.backend.unplugAfterTransfers(150); }, false, false},
    };
    // Color block 0 is filled with 0x77 before the apply, so blocksKept can check that it was left
    // untouched.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ApplyRig rig;
        c.setup(rig);
        rig.image.colorBlocks[0].fill(0x77);
        rig.apply();
        // Whatever fails, the files are saved once and the full protocol pause total still passes.
        EXPECT_EQ(rig.saves, 1);
        EXPECT_EQ(rig.clock.totalMs(), kApplySettingsPauseMs);
        // describe() is printed when the check fails, to show what the outcome recorded.
        EXPECT_EQ(rig.outcome.done(), c.done) << rig.outcome.describe();
        if (c.blocksKept) {
            std::array<std::uint8_t, 24> untouched;
            untouched.fill(0x77);
            EXPECT_EQ(rig.image.colorBlocks[0], untouched);
            EXPECT_EQ(rig.image.macroImage, rig.record.macroSlots);
        }
    }
}

// Done means every transfer of every command went through: one failed transfer anywhere, or a
// mouse pulled out at any point, leaves the outcome short by what failed, while the sequence
// keeps its order, its pauses and its saves. A clean apply is exactly 166 transfers.
TEST(ApplySettings, IsDoneOnlyWhenEveryTransferWentThrough) {
    {
        // A clean run reports every command through and an empty description.
        ApplyRig clean;
        clean.apply();
        EXPECT_TRUE(clean.outcome.done());
        EXPECT_EQ(clean.outcome.through, kApplySettingsCommands);
        EXPECT_EQ(clean.outcome.describe(), "");
    }
    // Each transfer number fails once in its own fresh rig. Any single failure leaves the outcome
    // one command short, and only the failure of the last transfer reads as a mouse that stopped
    // answering.
    for (unsigned transfer = 1; transfer <= kApplySettingsTransfers; ++transfer) {
        SCOPED_TRACE(transfer);
        ApplyRig rig;
        rig.backend.failTransfer(static_cast<int>(transfer));
        rig.apply();
        EXPECT_FALSE(rig.outcome.done());
        EXPECT_EQ(rig.outcome.commands, kApplySettingsCommands);
        EXPECT_EQ(rig.outcome.through, kApplySettingsCommands - 1);
        EXPECT_EQ(rig.saves, 1);
        EXPECT_EQ(rig.clock.totalMs(), kApplySettingsPauseMs);
        // The last transfer failing looks like a mouse that stopped answering: both are not done.
        const std::string expected =
            transfer < kApplySettingsTransfers ? "1 of 40 commands failed" : "stopped answering after 39 of 40";
        EXPECT_NE(rig.outcome.describe().find(expected), std::string::npos) << rig.outcome.describe();
    }
    // The mouse is unplugged after N transfers. Only a pull after the full transfer count leaves
    // the apply done, and mouseStopped is always the opposite of done.
    const std::pair<unsigned, bool> pulls[] = {{3, false},
                                               {10, false},
                                               {30, false},
                                               {60, false},
                                               {kApplySettingsTransfers - 1, false},
                                               {kApplySettingsTransfers, true}};
    for (const auto& [after, done] : pulls) {
        SCOPED_TRACE(after);
        ApplyRig rig;
        rig.backend.unplugAfterTransfers(static_cast<int>(after));
        rig.apply();
        EXPECT_EQ(rig.outcome.done(), done);
        EXPECT_EQ(rig.outcome.mouseStopped, !done);
        EXPECT_EQ(rig.outcome.describe().find("the mouse stopped answering after") != std::string::npos, !done);
    }
}

// One talker: while another link holds the mouse's command collection, an apply waits for it
// (on the clock, unslept here) and then sends nothing; the holder's commands are never cut in.
// Held by the apply itself, nested commands take it freely.
TEST(ApplySettings, WaitsForAnotherHolderOfTheMouseAndSendsNothingWhileItHolds) {
    // A second link opens the command collection on its own, and the CommandLock in the inner
    // scope holds it until that scope ends.
    ApplyRig rig;
    DeviceLink other;
    other.featureHandle = rig.backend.open(simulator::commandCollection().path, platform::HidAccess::ReadWrite);
    {
        platform::FakeClock otherClock;
        const CommandLock holder(other, otherClock);
        ASSERT_TRUE(holder.held());
        rig.apply();
        EXPECT_TRUE(rig.outcome.busy);
        EXPECT_FALSE(rig.outcome.done());
        EXPECT_EQ(rig.outcome.commands, 0u);
        EXPECT_TRUE(rig.mouse().commands().empty());
        // The apply waits exactly kCommandLockWaitMs on its fake clock and then gives up as busy.
        EXPECT_EQ(rig.clock.totalMs(), kCommandLockWaitMs);
        EXPECT_EQ(rig.saves, 1) << "the files are saved as after any apply";
        readSensorSettings(rig.ctx);
        EXPECT_TRUE(rig.mouse().commands().empty()) << "a single command waits for the holder too";
    }
    // Clearing the pauses keeps the earlier lock wait out of the second apply's total.
    rig.clock.pauses.clear();
    rig.apply();
    EXPECT_TRUE(rig.outcome.done());
    EXPECT_EQ(rig.clock.totalMs(), kApplySettingsPauseMs);
    // A holds count of zero after the apply shows the lock taken for the sequence was released.
    EXPECT_EQ(rig.link.commandHolds, 0) << "released at the end";
    EXPECT_TRUE(rig.mouse().state().macroSlots == rig.record.macroSlots);
}

}  // namespace
}  // namespace tarvik
