// tarvikctl: configure the Tarvik mouse from the command line or a script.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/CommandLineWords.h"
#include "cli/CommandTable.h"
#include "cli/Commands.h"
#include "cli/StandardStreams.h"

namespace {

// What reached stdout only at the exit: the last buffered bytes must be written too. A stream
// runCommand found broken was said already.
int flushedStdout(int code) {
    if (!std::cout) return code;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return code;
    std::fprintf(stderr, "tarvikctl: could not write the output: %s\n", std::strerror(errno));
    return tarvik::cli::kExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tarvik::cli;
    keepStandardStreamsTaken();
    writeConsolesWide();
    const std::vector<std::string> args = commandLineWords(argc, argv);
    const ParseResult parsed = parseCommandLine(args);
    if (!parsed.options) {
        std::cerr << "tarvikctl: " << parsed.error << "\n\n" << usageText();
        return kExitUsage;
    }
    return flushedStdout(runCommand(*parsed.options, std::cout, std::cerr));
}
