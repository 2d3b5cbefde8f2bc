// Runs a function from Qt's event loop whenever a platform::Waitable is ready: the window's way
// to watch what the Qt-free layers hand out (a later start's call, the device monitor, the
// control channel, the quit request). A socket notifier on Linux, an event notifier on Windows.
#pragma once

#include <functional>
#include <memory>

#include "platform/Waitable.h"

namespace tarvik::platform {

class WaitableNotifier {
public:
    // Watches `source` from now until this object goes; `onReady` runs in the thread that
    // made it, each time the event loop finds `source` ready, so it must make it not ready.
    WaitableNotifier(Waitable source, std::function<void()> onReady);
    ~WaitableNotifier();
    WaitableNotifier(const WaitableNotifier&) = delete;
    WaitableNotifier& operator=(const WaitableNotifier&) = delete;

private:
    struct Watch;
    std::unique_ptr<Watch> watch_;
};

}  // namespace tarvik::platform
