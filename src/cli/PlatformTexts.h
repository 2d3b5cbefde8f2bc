// The texts of tarvikctl that name this system's parts: how the mouse is reached, what to do
// when it cannot be opened, and the commands only one system has. One table per system.
#pragma once

#include <string_view>

namespace tarvik::cli {

struct PlatformTexts {
    // The exit code's meaning in the help: the mouse is there but cannot be opened.
    std::string_view mouseNotOpenableDoc;
    // The line said when that happens, ending in "\n".
    std::string_view mouseNotOpenableLine;
    // The help of `status`, which ends with what its exit codes mean here.
    std::string_view statusDescription;
    // The help of `press`: which running program takes the event here.
    std::string_view pressSummary;
    std::string_view pressDescription;
    // A command this system does not have, left out of the help and the manual page; empty
    // when it has them all.
    std::string_view absentCommand;
};

const PlatformTexts& platformTexts();

}  // namespace tarvik::cli
