// Failures the simulated mouse makes on purpose, so a failed apply can be tried end to end from
// outside the process: `--simulate-fault=unplug-after:N` and `--simulate-fault=fail:N`.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "simulator/SimulatorBackend.h"

namespace tarvik::simulator {

struct SimulatedFault {
    enum class Kind {
        UnplugAfter,  // the mouse goes away after `transfers` transfers
        Fail,         // transfer number `transfers` fails, the others go through
    };
    Kind kind = Kind::UnplugAfter;
    int transfers = 0;  // counted on the command collection from the program's start, from 1
    bool operator==(const SimulatedFault&) const = default;
};

// "unplug-after:N" or "fail:N" with N from 1; nullopt with what is wrong in *error.
std::optional<SimulatedFault> parseSimulatedFault(std::string_view text, std::string* error);

// Sets the fault up on the simulated mouse before the program's first transfer.
void armFault(SimulatorBackend& mouse, const SimulatedFault& fault);

}  // namespace tarvik::simulator
