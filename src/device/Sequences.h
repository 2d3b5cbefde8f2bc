// The two command sequences: the sensor synchronisation made when the mouse is first used,
// and the full apply that writes the whole configuration in a fixed order with fixed pauses.
#pragma once

#include <functional>
#include <string>

#include "device/DeviceContext.h"
#include "settings/ConfigRecord.h"

namespace tarvik {

// Pause after each command of a multi-block sequence (0x07, 0x87, 0x10, 0x90, 0x12, 0x13, 0x93).
constexpr unsigned kBlockCommandPauseMs = 2;
// Protocol pauses of one ApplySettings: 2 ms per block command, 3 ms per written chunk.
constexpr unsigned kApplySettingsPauseMs = 249;

// Reads the sensor settings, takes the sensor type in use and writes them back with bit 6
// of option 2 set, holding the command collection from the read to the write.
void SyncSensorSettings(DeviceContext& ctx);

// The command packets of one whole ApplySettings, and their transfers (packets, answers and
// data chunks).
constexpr unsigned kApplySettingsCommands = 40;
constexpr unsigned kApplySettingsTransfers = 166;

// How the mouse took one ApplySettings. It is done only when every transfer of every command
// went through; anything less leaves the mouse with some of the settings and not others.
struct ApplyOutcome {
    unsigned commands = 0;      // command packets the apply sent
    unsigned through = 0;       // those of them whose every transfer went through
    unsigned answered = 0;      // commands before the mouse stopped answering, when it did
    bool mouseStopped = false;  // every transfer from some command to the end failed
    bool busy = false;          // another program kept the mouse's command collection: nothing was sent

    bool done() const { return !busy && commands == kApplySettingsCommands && through == commands; }
    // What went wrong, for a message: "the mouse stopped answering after 27 of 40 commands",
    // "1 of 40 commands failed", "another program ..."; empty when it is done.
    std::string describe() const;
};

// Writes the record to the mouse: report rate, lighting (read, adjusted, written back),
// color blocks, DPI codes, macro slots (written, then read back) and the key matrices;
// then calls `saveFiles` (config.bin and the captions). It holds the command collection
// throughout (CommandLock) and runs to its end even when the mouse goes away in the middle:
// the remaining commands fail, and the outcome tells how many went through. When another
// program keeps the collection past the wait, nothing is sent and the files are still saved.
ApplyOutcome ApplySettings(DeviceContext& ctx, const ConfigRecord& record, const std::function<void()>& saveFiles);

}  // namespace tarvik
