// Starting at login on Windows: the value "Tarvik" of the user's Run key
// (HKCU\Software\Microsoft\Windows\CurrentVersion\Run), which Explorer starts at sign-in.
#pragma once

#include <string>

#include "platform/Autostart.h"

namespace tarvik::platform {

class RunKeyAutostart : public Autostart {
public:
    // `valueName` names the Run key's value ("Tarvik"; tests use names of their own).
    explicit RunKeyAutostart(std::string valueName = "Tarvik");
    // The value is there and Task Manager's Startup tab has not switched it off.
    bool enabled() const override;
    std::string enable(const LaunchCommand& command) override;
    std::string disable() override;
    std::string location() const override;

private:
    std::string valueName_;
};

// The command line that gives `command`'s words back one by one through CommandLineToArgvW and
// the C runtime: a word with a blank or a quote in double quotes, backslashes doubled where a
// quote follows them.
std::string windowsCommandLine(const LaunchCommand& command);

}  // namespace tarvik::platform
