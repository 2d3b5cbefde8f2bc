// Command line of tarvikctl: the options every command takes (as the windowed program takes
// them), the command and the words that follow it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "session/AppOptions.h"

namespace tarvik::cli {

// One of a command's own options as given: "--mode" and "B", "--apply" and "".
struct CommandFlag {
    std::string name;
    std::string value;
    bool operator==(const CommandFlag&) const = default;
};

struct CliOptions : AppOptions {
    std::string command;
    std::vector<std::string> words;  // what follows the command, but its own options
    // The command's own options ("--apply", "--mode B"); none comes from after "--".
    std::vector<CommandFlag> flags;

    // The option `name` among the command's own, or nullptr.
    const CommandFlag* flag(std::string_view name) const;
};

struct ParseResult {
    std::optional<CliOptions> options;
    std::string error;  // set when options is empty: what is wrong and how to fix it
};

// Options may stand before or after the command; "--" ends them, so every word after it is
// one of the command's words.
ParseResult parseCommandLine(const std::vector<std::string>& args);

}  // namespace tarvik::cli
