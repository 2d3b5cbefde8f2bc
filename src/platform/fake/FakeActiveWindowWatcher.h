// A watcher of the program in front that the test brings to the front by hand.
#pragma once

#include <string>
#include <utility>

#include "platform/ActiveWindowWatcher.h"

namespace tarvik::platform {

class FakeActiveWindowWatcher : public ActiveWindowWatcher {
public:
    void bringToFront(std::string app) { front_ = std::move(app); }
    std::string unavailableReason() const override { return reason; }
    Waitable waitable() const override { return kNoWaitable; }
    std::string front() override { return front_; }

    std::string reason;

private:
    std::string front_;
};

}  // namespace tarvik::platform
