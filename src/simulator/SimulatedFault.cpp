// The fault option's text and what each fault sets up on the simulated mouse.
#include "simulator/SimulatedFault.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace tarvik::simulator {
namespace {

// Pairs each option prefix with its fault kind for the lookup in parseSimulatedFault.
struct FaultName {
    std::string_view name;
    SimulatedFault::Kind kind;
};

constexpr std::array<FaultName, 2> kFaultNames{{
    {"unplug-after", SimulatedFault::Kind::UnplugAfter},
    {"fail", SimulatedFault::Kind::Fail},
}};

// More transfers than a program makes in a long session: a larger count is a typing error.
constexpr int kMaxTransfers = 1'000'000;

}  // namespace

std::optional<SimulatedFault> parseSimulatedFault(std::string_view text, std::string* error) {
    const auto fail = [&](std::string why) -> std::optional<SimulatedFault> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    const std::size_t colon = text.find(':');
    const std::string_view name = text.substr(0, colon);
    const auto row = std::ranges::find(kFaultNames, name, &FaultName::name);
    // With no colon, name is the whole text and can still match a row, so the colon test is
    // needed: "fail" alone is rejected here.
    if (colon == std::string_view::npos || row == kFaultNames.end())
        return fail("--simulate-fault takes unplug-after:N or fail:N, e.g. --simulate-fault=unplug-after:30");
    const std::string_view number = text.substr(colon + 1);
    int transfers = 0;
    // The count must fill the rest of the text and lie in 1..kMaxTransfers. "fail:0", "fail:3x",
    // "fail:+3" (a plus sign is not parsed) and counts beyond int (out of range) all fail.
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), transfers);
    if (number.empty() || ec != std::errc() || end != number.data() + number.size() || transfers < 1 ||
        transfers > kMaxTransfers)
        return fail("--simulate-fault " + std::string(name) + ": takes a count of transfers from 1 to " +
                    std::to_string(kMaxTransfers) + ", e.g. " + std::string(name) + ":30");
    return SimulatedFault{row->kind, transfers};
}

// The backend counts transfers from the moment it is armed. Arming before the first transfer
// therefore makes N count from the program's start.
void armFault(SimulatorBackend& mouse, const SimulatedFault& fault) {
    switch (fault.kind) {
    case SimulatedFault::Kind::UnplugAfter: mouse.unplugAfterTransfers(fault.transfers); return;
    case SimulatedFault::Kind::Fail: mouse.failTransfer(fault.transfers); return;
    }
}

}  // namespace tarvik::simulator
