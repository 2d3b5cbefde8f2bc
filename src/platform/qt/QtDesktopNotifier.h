// Desktop notifications through the freedesktop notification service on the session bus.
#pragma once

#include <string>

#include "platform/DesktopNotifier.h"

namespace tarvik::platform {

class QtDesktopNotifier : public DesktopNotifier {
public:
    // `appIcon` is the icon's name in the desktop's icon theme, or the file URL of a PNG (a
    // program run from its build tree, whose icon no theme holds).
    explicit QtDesktopNotifier(std::string appIcon = "tarvik") : appIcon_(std::move(appIcon)) {}
    void notify(const std::string& title, const std::string& text, int timeoutMs) override;

private:
    std::string appIcon_;
};

}  // namespace tarvik::platform
