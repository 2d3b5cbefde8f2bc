// Starting the windowed program with the user's desktop session: one entry the desktop reads at
// login (an XDG autostart file on Linux, the Run key on Windows), written or removed on request.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tarvik::platform {

// The program the entry starts and its arguments, each passed as one word.
struct LaunchCommand {
    std::filesystem::path program;
    std::vector<std::string> arguments;
};

class Autostart {
public:
    virtual ~Autostart() = default;
    // Whether the desktop starts the program at login: the entry is there and not switched off
    // by hand (an XDG entry with Hidden=true or X-GNOME-Autostart-enabled=false is off).
    virtual bool enabled() const = 0;
    // Writes the entry that starts `command` at login, replacing one that is there whole (old or
    // new, never half). Returns "" when done, else why not, in words the user can act on.
    virtual std::string enable(const LaunchCommand& command) = 0;
    // Removes the entry; "" when done or when there was none, else why not.
    virtual std::string disable() = 0;
    // Where the entry lives (a file, a registry value), for messages and `tarvikctl autostart status`.
    virtual std::string location() const = 0;
};

}  // namespace tarvik::platform
