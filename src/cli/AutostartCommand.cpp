// The login entry switched on or off through the platform's autostart service.
#include "cli/AutostartCommand.h"

#include <ostream>

#include "cli/Commands.h"

namespace tarvik::cli {
namespace {

// Asks the service again after any change, so the line printed is what the service reports, not
// what was requested.
void tellState(platform::Autostart& autostart, std::ostream& out) {
    if (autostart.enabled()) out << "on: Tarvik starts hidden in the tray at login (" << autostart.location() << ")\n";
    else out << "off: Tarvik does not start at login (" << autostart.location() << " is not there or switched off)\n";
}

}  // namespace

int runAutostart(std::span<const std::string> words, platform::Autostart& autostart,
                 const platform::LaunchCommand& command, std::ostream& out, std::ostream& err) {
    // Only the first word counts; any later words are ignored. With no word, the empty string
    // reaches the usage error, which then leaves out the "not '...'" part.
    const std::string word = words.empty() ? std::string() : words.front();
    std::string failure;
    if (word == "on") failure = autostart.enable(command);
    else if (word == "off") failure = autostart.disable();
    else if (word != "status") {
        err << "tarvikctl: autostart takes on, off or status" << (word.empty() ? "" : ", not '" + word + "'") << '\n';
        return kExitUsage;
    }
    // "status" leaves `failure` empty and only tells the state. On an on or off that failed, the
    // state is not printed.
    if (!failure.empty()) {
        err << "tarvikctl: " << failure << '\n';
        return kExitFailed;
    }
    tellState(autostart, out);
    return kExitOk;
}

}  // namespace tarvik::cli
