// The XDG autostart entry: "tarvik.desktop" in $XDG_CONFIG_HOME/autostart, which every desktop
// following the freedesktop rules (GNOME, KDE, Xfce, LXQt, and sway through dex) starts at login.
#pragma once

#include <filesystem>
#include <string>

#include "platform/Autostart.h"

namespace tarvik::platform {

class XdgAutostart : public Autostart {
public:
    // `folder` is the autostart folder; the entry is "tarvik.desktop" in it.
    explicit XdgAutostart(std::filesystem::path folder);
    bool enabled() const override;
    std::string enable(const LaunchCommand& command) override;
    std::string disable() override;
    std::string location() const override { return entry_.string(); }

private:
    std::filesystem::path folder_;
    std::filesystem::path entry_;
};

// The text of the entry that starts `command`; empty when a word cannot be written into a desktop
// entry (a line break or a control character in it).
std::string autostartEntryText(const LaunchCommand& command);
// One word of an Exec line: kept as it is when it needs no quotes, else in double quotes with
// the characters the desktop entry rules name escaped; "%" doubled either way.
std::string execWord(const std::string& word);

}  // namespace tarvik::platform
