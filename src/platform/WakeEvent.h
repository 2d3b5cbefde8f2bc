// A manual-reset event that a blocking event read can wait on beside the device: set wakes
// every waiter until reset. An eventfd on Linux, a manual-reset event on Windows, so a wait
// for any can take it beside a HID node.
#pragma once

#include "platform/Waitable.h"

namespace tarvik::platform {

class WakeEvent {
public:
    WakeEvent();
    ~WakeEvent();
    WakeEvent(const WakeEvent&) = delete;
    WakeEvent& operator=(const WakeEvent&) = delete;

    void set();
    void reset();
    bool isSet() const;
    // Blocks until the event is set.
    void wait() const;
    // Ready while the event is set.
    Waitable waitable() const { return handle_; }

private:
    Waitable handle_ = kNoWaitable;
};

}  // namespace tarvik::platform
