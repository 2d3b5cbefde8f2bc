// Splits tarvikctl's arguments into options, parsed as the windowed program parses them, the
// command, its own options and its words.
#include "cli/CliOptions.h"

#include <algorithm>

#include "base/Text.h"
#include "cli/CommandTable.h"

namespace tarvik::cli {

namespace {

// The row of an option only `command` takes ("emulate --sensor"), or nullptr.
const CommandOption* commandOption(std::string_view command, std::string_view arg) {
    for (const auto& row : parsedCommandOptions())
        if (row.command == command && row.option.name == arg) return &row;
    return nullptr;
}

// Why the command's own options do not fit its form ("--mode" is set button's), or "".
std::string misplacedOption(const CliOptions& options) {
    for (const CommandFlag& flag : options.flags) {
        const CommandOption* row = commandOption(options.command, flag.name);
        if (!row->sub.empty() && (options.words.empty() || !equalsIgnoringCase(options.words.front(), row->sub)))
            return flag.name + " is an option of " + std::string(row->command) + ' ' + std::string(row->sub) + " alone";
    }
    return {};
}

}  // namespace

const CommandFlag* CliOptions::flag(std::string_view name) const {
    const auto found = std::ranges::find(flags, name, &CommandFlag::name);
    return found == flags.end() ? nullptr : &*found;
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    std::vector<std::string> optionArgs;
    std::vector<std::string> positional;
    std::vector<CommandFlag> flags;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "--" ends the options: every word after it is the command's, a profile named
        // "--force" or a file named "-x.json" too.
        if (optionsEnded) {
            positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // A command's own options ("emulate --sensor 2") go with it, their values too.
        if (const CommandOption* own = positional.empty() ? nullptr : commandOption(positional.front(), arg)) {
            flags.push_back({arg, takesNextWord(own->option) && i + 1 < args.size() ? args[++i] : ""});
            continue;
        }
        // The key named "-" is a word.
        if (arg.empty() || arg[0] != '-' || (arg == "-" && !positional.empty())) {
            positional.push_back(arg);
            continue;
        }
        optionArgs.push_back(arg);
        // "--data-dir DIR" and "--wire-log FILE" take the next word as their value.
        const auto shared = std::ranges::find(kSharedOptions, arg, &OptionRow::name);
        if (shared != kSharedOptions.end() && takesNextWord(*shared) && i + 1 < args.size())
            optionArgs.push_back(args[++i]);
    }
    AppOptionsResult parsed = parseAppOptions(optionArgs, "tarvikctl");
    if (!parsed.options) return {std::nullopt, parsed.error};
    CliOptions options;
    static_cast<AppOptions&>(options) = *parsed.options;
    if (!positional.empty()) {
        options.command = positional.front();
        options.words.assign(positional.begin() + 1, positional.end());
    }
    options.flags = std::move(flags);
    if (std::string misplaced = misplacedOption(options); !misplaced.empty()) return {std::nullopt, misplaced};
    return {options, {}};
}

}  // namespace tarvik::cli
