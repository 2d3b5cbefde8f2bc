// One function per opcode of the command set, with the diagnostic trace lines of each.
#include "device/Commands.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <string>

#include "device/CommandLock.h"
#include "device/Transport.h"

namespace tarvik {
namespace {

// Data areas as the sequences size them: a color block is read into 128 bytes, a macro
// slot travels in 140 bytes; the transport never goes past either.
constexpr std::size_t kColorArea = 128;
constexpr std::size_t kMacroArea = 140;

// Truncates to the low 8 bits; packets carry slot numbers, matrix numbers and data lengths in
// single bytes, so 140 stays 140 but 300 would become 44.
std::uint8_t u8(int v) { return static_cast<std::uint8_t>(v); }

// Every command goes out holding the command collection (free inside a sequence that holds it
// already). One that cannot have it is not sent and counts as a failed command, as with the
// mouse gone; a read's packet then keeps its request, which names no data to keep.
template <typename Transfer>
void underHold(DeviceContext& ctx, Transfer transfer) {
    // The hold lasts for this one transfer only; inside a sequence that already holds the
    // collection, commandHolds is above zero, so it is taken at once without polling.
    const CommandLock hold(ctx.link, ctx.clock);
    if (hold.held()) return transfer();
    // A command that could not be sent is still tallied as sent, with one failed transfer: after 5
    // commands, this one makes commands 6 and failed one more, and firstFailed and silentFrom
    // become 6 if they were still 0.
    ctx.link.answers.commandSent();
    ctx.link.answers.transfer(false);
}

void send(DeviceContext& ctx, CommandPacket& packet) {
    underHold(ctx, [&] { SendCommand(ctx.link, packet); });
}

void sendBlock(DeviceContext& ctx, CommandPacket& packet, std::span<std::uint8_t> data) {
    underHold(ctx, [&] { TransferBlock(ctx.link, ctx.clock, packet, data); });
}

// Slots are numbered from 1: slot 3 starts at 2 * kMacroSlotBytes. Callers check the slot range
// first, because subspan past the image's end is not allowed.
std::span<std::uint8_t> macroSlotBytes(DeviceImage& image, int slot) {
    return std::span(image.macroImage).subspan(static_cast<std::size_t>(slot - 1) * kMacroSlotBytes, kMacroSlotBytes);
}

// Matrices are numbered from 1 like macro slots; writeKeyMatrix checks the range before calling
// this.
std::span<std::uint8_t> keyMatrixBytes(DeviceImage& image, int matrix) {
    return std::span(image.keyMatrices).subspan(static_cast<std::size_t>(matrix - 1) * kKeyMatrixSize, kKeyMatrixSize);
}

// Copies the first `length` bytes of an answer's data into `target`, never more than it holds.
void keepAnswerData(std::span<const std::uint8_t> area, std::uint8_t length, std::span<std::uint8_t> target) {
    // The count is bounded three ways: an answer whose length byte says 200, read into a 140-byte
    // area, copies at most 140 bytes, and never more than the target span holds.
    const std::size_t count = std::min<std::size_t>({length, target.size(), area.size()});
    std::copy_n(area.begin(), count, target.begin());
}

void traceSensorSettings(DeviceContext& ctx) {
    const auto& s = ctx.image.sensorSettings;
    char line[96];
    // The four values are the bytes the last read left in the image, in the order sensor type,
    // rate, option 1, option 2.
    std::snprintf(line, sizeof line, "Sensor Type:%02x\n,,Rate:%02x\n,Option1:%02x\n,Option2:%02x\n", s[0], s[1], s[2],
                  s[3]);
    ctx.sink.trace(line);
}

void traceEffect(DeviceContext& ctx) {
    const auto& e = ctx.image.lightEffect;
    char line[64];
    std::snprintf(line, sizeof line, "Effect:%02x\n,Option1:%02x\n,Option2:%02x\n", e[0], e[1], e[2]);
    ctx.sink.trace(line);
}

// "Write KeyMatrix[m]:" and the 16 entries as little-endian 32-bit values.
void traceKeyMatrix(DeviceContext& ctx, int matrix) {
    const auto bytes = keyMatrixBytes(ctx.image, matrix);
    char part[32];
    std::snprintf(part, sizeof part, "Write KeyMatrix[%d]:\n", matrix);
    std::string line = part;
    for (std::size_t e = 0; e < 16; ++e) {
        const auto* b = &bytes[4 * e];
        // The top byte is cast to unsigned before its shift so it cannot reach int's sign bit;
        // bytes 01 02 03 04 give 0x04030201.
        const unsigned value = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<unsigned>(b[3]) << 24);
        // Only the first entry goes without a leading space.
        std::snprintf(part, sizeof part, e == 0 ? "%08x\n" : " %08x\n", value);
        line += part;
    }
    ctx.sink.trace(line);
}

}  // namespace

void writeReportRate(DeviceContext& ctx, std::uint8_t reportRateCode) {
    CommandPacket p = makePacket(opcode::kWriteReportRate, reportRateCode);
    send(ctx, p);
}

void writeSensorSettings(DeviceContext& ctx) {
    const auto& s = ctx.image.sensorSettings;
    CommandPacket p = makePacket(opcode::kWriteSensorSettings, s[0], s[1], s[2], s[3]);
    send(ctx, p);
}

void readSensorSettings(DeviceContext& ctx) {
    CommandPacket p = makePacket(opcode::kReadSensorSettings);
    send(ctx, p);
    // Bytes 1 to 4 of the packet after the transfer become the image's sensor settings, and the
    // trace then shows them.
    std::copy_n(p.begin() + 1, 4, ctx.image.sensorSettings.begin());
    traceSensorSettings(ctx);
}

void writeLightOptionSet(DeviceContext& ctx, std::uint8_t set) {
    // The image has only sets 0 and 1; any other number sends nothing.
    if (set > 1) return;
    const auto& o = ctx.image.lightOptionSets[set];
    CommandPacket p = makePacket(opcode::kWriteLightOptionSet, set, o[0], o[1], o[2]);
    send(ctx, p);
}

// The caller's packet is reused: only the opcode and index bytes are overwritten, so the rest of
// the previous answer goes out with this request.
void readLightOptionSet(DeviceContext& ctx, CommandPacket& packet, std::uint8_t set) {
    packet[packet::kOpcode] = opcode::kReadLightOptionSet;
    packet[packet::kIndex] = set;
    send(ctx, packet);
    // The answer goes to the set the mouse names, not the one requested; a set number above 1 is
    // dropped and the image keeps its values.
    const std::uint8_t answered = packet[packet::kIndex];
    if (answered > 1) return;
    std::copy_n(packet.begin() + 2, 3, ctx.image.lightOptionSets[answered].begin());
}

void writeEffect(DeviceContext& ctx) {
    const auto& e = ctx.image.lightEffect;
    CommandPacket p = makePacket(opcode::kWriteEffect, e[0], e[1], e[2]);
    send(ctx, p);
}

void readEffect(DeviceContext& ctx) {
    CommandPacket p = makePacket(opcode::kReadEffect);
    send(ctx, p);
    std::copy_n(p.begin() + 1, 3, ctx.image.lightEffect.begin());
    traceEffect(ctx);
}

void writeColorBlock(DeviceContext& ctx, std::uint8_t block) {
    // Only blocks 0 and 1 exist; the block is copied into a zeroed area, so any bytes past the
    // block go out as zeros.
    if (block > 1) return;
    std::array<std::uint8_t, kColorArea> area{};
    std::ranges::copy(ctx.image.colorBlocks[block], area.begin());
    // The length byte tells the mouse how many bytes of the area are block data.
    CommandPacket p = makePacket(opcode::kWriteColorBlock, block, u8(kColorBlockSize));
    sendBlock(ctx, p, area);
}

void readColorBlock(DeviceContext& ctx, std::uint8_t block) {
    std::array<std::uint8_t, kColorArea> area{};
    CommandPacket p = makePacket(opcode::kReadColorBlock, block);
    sendBlock(ctx, p, area);
    // As with the option sets, the block the mouse answers for decides where its data lands, and
    // its length byte bounds the copy.
    const std::uint8_t answered = p[packet::kIndex];
    if (answered > 1) return;
    keepAnswerData(area, p[packet::kLength], ctx.image.colorBlocks[answered]);
}

void writeDpiCodes(DeviceContext& ctx) {
    CommandPacket p = makePacket(opcode::kWriteDpiCodes, 4, u8(ctx.image.dpiCodes.size()));
    sendBlock(ctx, p, ctx.image.dpiCodes);
}

void writeKeyMatrix(DeviceContext& ctx, int matrix) {
    if (matrix < 1 || matrix > kKeyMatrices) return;
    // The trace is written before the transfer, so it appears even when the command then fails.
    traceKeyMatrix(ctx, matrix);
    CommandPacket p = makePacket(opcode::kWriteKeyMatrix, u8(matrix), u8(kKeyMatrixSize));
    sendBlock(ctx, p, keyMatrixBytes(ctx.image, matrix));
}

void writeMacroSlot(DeviceContext& ctx, int slot) {
    if (slot < 1 || slot > kMacroSlots) return;
    std::array<std::uint8_t, kMacroArea> area{};
    // The slot's bytes fill the front of a zeroed area of kMacroArea bytes before it is sent.
    std::ranges::copy(macroSlotBytes(ctx.image, slot), area.begin());
    CommandPacket p = makePacket(opcode::kWriteMacroSlot, u8(slot), u8(kMacroSlotBytes));
    sendBlock(ctx, p, area);
}

void readMacroSlot(DeviceContext& ctx, int slot) {
    std::array<std::uint8_t, kMacroArea> area{};
    CommandPacket p = makePacket(opcode::kReadMacroSlot, u8(slot));
    sendBlock(ctx, p, area);
    const int answered = p[packet::kIndex];
    // An answer naming a slot outside 1 to kMacroSlots is dropped, leaving the image's slot as it
    // was.
    if (answered < 1 || answered > kMacroSlots) return;
    keepAnswerData(area, p[packet::kLength], macroSlotBytes(ctx.image, answered));
}

}  // namespace tarvik
