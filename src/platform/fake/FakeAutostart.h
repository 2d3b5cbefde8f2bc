// An autostart entry kept in memory: tests read the command written and make a write fail.
#pragma once

#include <optional>
#include <string>

#include "platform/Autostart.h"

namespace tarvik::platform {

class FakeAutostart : public Autostart {
public:
    bool enabled() const override { return entry.has_value(); }
    std::string enable(const LaunchCommand& command) override {
        if (!failure.empty()) return failure;
        entry = command;
        return {};
    }
    std::string disable() override {
        if (!failure.empty()) return failure;
        entry.reset();
        return {};
    }
    std::string location() const override { return "fake autostart entry"; }

    std::optional<LaunchCommand> entry;  // the command the desktop would start; none: off
    std::string failure;                 // not empty: every write fails with this reason
};

}  // namespace tarvik::platform
