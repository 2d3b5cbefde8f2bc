// The texts of tarvikctl that name this system's parts: how the mouse is reached and what to do
// when this user may not open it. One table per system.
#pragma once

#include <string_view>

namespace tarvik::cli {

struct PlatformTexts {
    // The exit code's meaning in the help: the mouse is there but cannot be opened.
    std::string_view mouseNotOpenableDoc;
    // The line said when that happens, ending in "\n".
    std::string_view mouseNotOpenableLine;
};

const PlatformTexts& platformTexts();

}  // namespace tarvik::cli
