// The command line on POSIX systems: argv as it came, UTF-8 in a UTF-8 locale.
#include "cli/CommandLineWords.h"

namespace tarvik::cli {

std::vector<std::string> commandLineWords(int argc, char** argv) { return {argv + 1, argv + argc}; }

}  // namespace tarvik::cli
