// Command line of `tarvik`: --simulate[=SENSOR], --data-dir DIR, --wire-log FILE, as tarvikctl
// takes them, and its own --hidden, --debug and --version.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session/OptionTable.h"
#include "simulator/SimulatedFault.h"

namespace tarvik {

struct AppOptions {
    std::optional<int> simulateSensor;  // 0-3 with --simulate
    // --simulate-fault: the simulated mouse fails on purpose (and is used: it implies --simulate).
    std::optional<simulator::SimulatedFault> simulateFault;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> wireLog;
    bool help = false;
    bool version = false;
    bool debug = false;   // the debug log (device scan, notices, page notes) on standard error
    bool hidden = false;  // start in the tray without showing the window (the login entry's start)
};

struct AppOptionsResult {
    std::optional<AppOptions> options;
    std::string error;  // what is wrong and how to fix it, when options is empty
};

// `program` names the program whose help an unknown argument points to.
AppOptionsResult parseAppOptions(const std::vector<std::string>& args, std::string_view program = "tarvik");

// What tarvik is, in one line, and what its help says after the options.
inline constexpr std::string_view kAppSummary = "configure the Tarvik gaming mouse (04D9:A09F) in a window";
inline constexpr std::string_view kAppNotes =
    "With --simulate, `tarvikctl press dpi N | rate CODE | matrix N | macro N` makes the simulated mouse send "
    "that event to the running program, and `tarvikctl press unplug` and `tarvikctl press plug` pull it out and "
    "plug it back in.";
// The options only the windowed program takes, after the shared ones in its help.
inline constexpr std::array<OptionRow, 3> kAppOnlyOptions{{
    {"--hidden", "",
     "start in the tray without showing the window, as the login entry of \"Start with the desktop\" does"},
    {"--debug", "", "print the debug log (device scan, notices, page notes) to standard error"},
    {"--version", "", "print the version and exit"},
}};

// "tarvik [--simulate[=SENSOR]] ...": the synopsis of the help and the manual page.
std::string appSynopsis();
// What `tarvik --help` prints, written from kSharedOptions and kAppOnlyOptions.
std::string appUsage();

}  // namespace tarvik
