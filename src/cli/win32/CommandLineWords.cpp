// The command line on Windows: GetCommandLineW split as the C runtime splits it, in UTF-8.
#include "cli/CommandLineWords.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "base/WideText.h"

namespace tarvik::cli {

std::vector<std::string> commandLineWords(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    // Without the wide words (no memory), the narrow ones are still better than none.
    if (wide == nullptr) return {argv + 1, argv + argc};
    std::vector<std::string> words;
    for (int i = 1; i < count; ++i) words.push_back(toUtf8(wide[i]));
    ::LocalFree(wide);
    return words;
}

}  // namespace tarvik::cli
