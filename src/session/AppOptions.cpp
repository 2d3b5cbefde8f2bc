// Parsing of tarvik's few options, and its help written from the shared option table.
#include "session/AppOptions.h"

#include <charconv>
#include <string_view>

#include "base/FileNames.h"
#include "session/HelpLayout.h"
#include "session/OptionTable.h"

namespace tarvik {

std::string appSynopsis() {
    return "tarvik " + synopsisOptions(kSharedOptions) + " " + synopsisOptions(kAppOnlyOptions);
}

// The help lists the shared options first, then the ones only the windowed program takes, the same
// order the synopsis uses.
std::string appUsage() {
    return "usage: " + appSynopsis() + "\n" + wrapText(kAppSummary, 0) + "options:\n" + optionList(kSharedOptions) +
           optionList(kAppOnlyOptions) + wrapText(kAppNotes, 0);
}

namespace {

// Takes either "--name=value" or "--name value". In the second form it advances i past the value,
// so the caller's loop skips it. A bare name given as the last argument yields nullopt. Example:
// {"--data-dir", "x"} at i=0 returns "x" and leaves i=1.
std::optional<std::string> valueOf(const std::vector<std::string>& args, std::size_t& i, std::string_view name) {
    const std::string& arg = args[i];
    if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=')
        return arg.substr(name.size() + 1);
    if (arg == name && i + 1 < args.size()) return args[++i];
    return std::nullopt;
}

// Matches the bare name or the name directly followed by '='. So "--simulate-fault" is not taken
// for "--simulate", because its character at index 10 is '-'.
bool isOption(const std::string& arg, std::string_view name) {
    return arg == name ||
           (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=');
}

}  // namespace

// Arguments are read in order, and a repeated option overwrites the earlier value: "--data-dir a
// --data-dir b" gives b. The first bad argument stops parsing with its message.
AppOptionsResult parseAppOptions(const std::vector<std::string>& args, std::string_view program) {
    AppOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--debug") {
            options.debug = true;
        } else if (arg == "--hidden") {
            options.hidden = true;
        } else if (arg == "--simulate") {
            options.simulateSensor = 0;
        } else if (isOption(arg, "--simulate")) {
            // Only "--simulate=..." reaches here, since the bare form is matched above. Skipping
            // 11 characters drops "--simulate=".
            std::string_view text = std::string_view(arg).substr(11);
            int sensor = -1;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), sensor);
            // The whole text must be digits in range. "--simulate=1x" fails the end check, and
            // "--simulate=" fails the conversion.
            if (ec != std::errc() || end != text.data() + text.size() || sensor < 0 || sensor > 3)
                return {std::nullopt, "--simulate takes a sensor type from 0 to 3, e.g. --simulate=1"};
            options.simulateSensor = sensor;
        } else if (isOption(arg, "--simulate-fault")) {
            auto value = valueOf(args, i, "--simulate-fault");
            std::string error =
                "--simulate-fault takes unplug-after:N or fail:N, e.g. --simulate-fault=unplug-after:30";
            // error holds the default message, and the parser gets a pointer to it. A missing
            // value leaves simulateFault empty, so that default is returned.
            if (value) options.simulateFault = simulator::parseSimulatedFault(*value, &error);
            if (!options.simulateFault) return {std::nullopt, error};
        } else if (isOption(arg, "--data-dir")) {
            auto value = valueOf(args, i, "--data-dir");
            if (!value || value->empty()) return {std::nullopt, "--data-dir needs a folder, e.g. --data-dir ~/tarvik"};
            options.dataDir = pathFromUtf8(*value);
        } else if (isOption(arg, "--wire-log")) {
            auto value = valueOf(args, i, "--wire-log");
            if (!value || value->empty())
                return {std::nullopt, "--wire-log needs a file name, e.g. --wire-log wire.txt"};
            options.wireLog = pathFromUtf8(*value);
        } else {
            return {std::nullopt, "unknown argument '" + arg + "' (see " + std::string(program) + " --help)"};
        }
    }
    // A fault alone still switches to the simulated mouse, with sensor type 0. An explicit
    // --simulate=N is kept.
    if (options.simulateFault && !options.simulateSensor) options.simulateSensor = 0;
    return {options, {}};
}

}  // namespace tarvik
