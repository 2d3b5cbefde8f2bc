// The words of tarvikctl's command line as UTF-8, whatever the system's code page.
#pragma once

#include <string>
#include <vector>

namespace tarvik::cli {

// The arguments after the program's name. On Windows they come from the wide command line:
// main's `argv` holds them in the ANSI code page, where a Chinese name in code page 1252 (or an
// accented one in 936) is already lost to '?'.
std::vector<std::string> commandLineWords(int argc, char** argv);

}  // namespace tarvik::cli
