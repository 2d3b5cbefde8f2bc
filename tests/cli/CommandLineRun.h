// Runs a tarvikctl command line in process, as main() would, and keeps its exit code and what
// it printed; a line the parser refuses is a usage error with the parser's message.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/Commands.h"

namespace tarvik::test {

struct CommandResult {
    int code;
    std::string out;
    std::string err;
};

inline CommandResult runCommandLine(const std::vector<std::string>& args) {
    auto parsed = cli::parseCommandLine(args);
    if (!parsed.options) return {cli::kExitUsage, {}, parsed.error};
    std::ostringstream out, err;
    const int code = cli::runCommand(*parsed.options, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace tarvik::test
