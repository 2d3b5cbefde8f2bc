// tarvikctl autostart: start the windowed program hidden in the tray at login, or not, and
// tell which it is.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

#include "platform/Autostart.h"

namespace tarvik::cli {

// `words` is on, off or status; `command` is what the entry starts when switched on.
int runAutostart(std::span<const std::string> words, platform::Autostart& autostart,
                 const platform::LaunchCommand& command, std::ostream& out, std::ostream& err);

}  // namespace tarvik::cli
