// SyncSensorSettings and ApplySettings as named steps in the order the mouse expects.
#include "device/Sequences.h"

#include <algorithm>

#include "buttons/KeyMatrix.h"
#include "device/CommandLock.h"
#include "device/Commands.h"
#include "performance/DpiTables.h"
#include "performance/Lighting.h"

namespace tarvik {
namespace {

constexpr std::uint8_t kSensorOption2Bit = 0x40;

// Pauses go through ctx.clock, so a logging clock records each one.
void pause(DeviceContext& ctx) { ctx.clock.sleepMs(kBlockCommandPauseMs); }

// Both requests share one packet: the second carries bytes 2-6 of the first answer.
void readLightOptionSets(DeviceContext& ctx) {
    // The packet starts zeroed, so the first request carries zeros after its opcode and index.
    CommandPacket packet{};
    for (std::uint8_t set : {0, 1}) {
        readLightOptionSet(ctx, packet, set);
        pause(ctx);
    }
}

void writeLightOptionSets(DeviceContext& ctx) {
    for (std::uint8_t set : {0, 1}) {
        writeLightOptionSet(ctx, set);
        pause(ctx);
    }
}

void readColorBlocks(DeviceContext& ctx) {
    for (std::uint8_t block : {0, 1}) {
        readColorBlock(ctx, block);
        pause(ctx);
    }
}

void writeColorBlocks(DeviceContext& ctx) {
    for (std::uint8_t block : {0, 1}) {
        writeColorBlock(ctx, block);
        pause(ctx);
    }
}

// The record's lighting and DPI colors over what the mouse just reported.
void translateLightingAndColors(DeviceContext& ctx, const ConfigRecord& record) {
    // Only option set 0, the effect and color block 1 are rebuilt from the record; set 1 and block
    // 0 keep what the mouse just reported.
    LightingPayload(record, ctx.image.lightEffect, ctx.image.lightOptionSets[0]);
    ctx.image.colorBlocks[1] = DpiColourBlock(record);
}

void sendDpiCodes(DeviceContext& ctx, const ConfigRecord& record) {
    // sensorTypeInUse comes from SyncSensorSettings; before that has run, the image keeps whatever
    // value it held.
    ctx.image.dpiCodes = DpiCodes(record, ctx.image.sensorTypeInUse);
    writeDpiCodes(ctx);
}

// Slots go out from the record, then the mouse's own copy is read back into the image.
void sendMacroSlots(DeviceContext& ctx, const ConfigRecord& record) {
    std::fill_n(ctx.image.keyMatrices.begin(), kKeyMatrixSize, 0);
    // The record's slots are copied over the front of the macro image; each write then takes its
    // slot's bytes from there.
    std::ranges::copy(record.macroSlots, ctx.image.macroImage.begin());
    for (int slot = 1; slot <= kMacroSlots; ++slot) {
        writeMacroSlot(ctx, slot);
        pause(ctx);
    }
    // The read-back replaces each slot in the image with the mouse's own copy, except where an
    // answer names a slot out of range.
    for (int slot = 1; slot <= kMacroSlots; ++slot) {
        readMacroSlot(ctx, slot);
        pause(ctx);
    }
}

void sendKeyMatrices(DeviceContext& ctx, const ConfigRecord& record) {
    buildKeyMatrices(record, ctx.image.keyMatrices);
    for (int matrix = 1; matrix <= kKeyMatrices; ++matrix) {
        writeKeyMatrix(ctx, matrix);
        pause(ctx);
    }
}

// The steps of ApplySettings in the order the mouse expects them.
void sendWholeRecord(DeviceContext& ctx, const ConfigRecord& record) {
    // The three reads come before translateLightingAndColors, so the fields the record does not
    // set keep the mouse's current values when they are written back.
    writeReportRate(ctx, ReportRatePayload(record));
    readEffect(ctx);
    readLightOptionSets(ctx);
    readColorBlocks(ctx);
    translateLightingAndColors(ctx, record);
    writeColorBlocks(ctx);
    writeLightOptionSets(ctx);
    writeEffect(ctx);
    sendDpiCodes(ctx, record);
    sendMacroSlots(ctx, record);
    sendKeyMatrices(ctx, record);
}

}  // namespace

void SyncSensorSettings(DeviceContext& ctx) {
    // The hold spans the read and the write, so no other program's command can come between them.
    const CommandLock hold(ctx.link, ctx.clock);
    readSensorSettings(ctx);
    // The sensor type is taken from the bytes as read, before option 2 is changed.
    ctx.image.sensorTypeInUse = ctx.image.sensorSettings[0];
    ctx.image.sensorSettings[3] |= kSensorOption2Bit;
    writeSensorSettings(ctx);
}

std::string ApplyOutcome::describe() const {
    if (done()) return {};
    if (busy) return "another program kept the mouse busy, so nothing was sent to it";
    const std::string of = " of " + std::to_string(kApplySettingsCommands) + " commands";
    if (mouseStopped) return "the mouse stopped answering after " + std::to_string(answered) + of;
    // For example, 40 commands with 39 through gives "1 of 40 commands failed (39 went through)".
    return std::to_string(commands - through) + of + " failed (" + std::to_string(through) + " went through)";
}

ApplyOutcome ApplySettings(DeviceContext& ctx, const ConfigRecord& record, const std::function<void()>& saveFiles) {
    // The tally is reset, so the outcome counts only the commands of this apply.
    ctx.link.answers = {};
    bool held = false;
    {
        const CommandLock hold(ctx.link, ctx.clock);
        held = hold.held();
        if (held) sendWholeRecord(ctx, record);
    }
    const AnswerTally& answers = ctx.link.answers;
    ApplyOutcome outcome;
    outcome.commands = answers.commands;
    outcome.through = answers.commands - answers.failed;
    outcome.mouseStopped = answers.silentFrom != 0;
    // silentFrom is the number of the first command from which nothing answered: a value of 28
    // means 27 commands were answered.
    outcome.answered = outcome.mouseStopped ? answers.silentFrom - 1 : answers.commands;
    outcome.busy = !held;
    // The files are saved in every case, even when the mouse was busy or stopped answering.
    if (saveFiles) saveFiles();
    return outcome;
}

}  // namespace tarvik
