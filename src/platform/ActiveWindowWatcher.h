// Follows the program in front: which application's window the desktop gives the keyboard to,
// by the id the desktop knows it by (a Wayland app id, an X11 WM_CLASS class).
#pragma once

#include <string>
#include <utility>

#include "platform/Waitable.h"

namespace tarvik::platform {

class ActiveWindowWatcher {
public:
    virtual ~ActiveWindowWatcher() = default;
    // Why the program in front cannot be followed on this desktop, as the user can act on it;
    // empty when it can.
    virtual std::string unavailableReason() const = 0;
    // Ready when the desktop said something; kNoWaitable when it never will (unavailable, or
    // a watcher that reports through the toolkit's own loop and asks for run() by itself).
    virtual Waitable waitable() const = 0;
    // Takes in what the desktop said, without blocking, and returns the id of the program in
    // front now: empty when no window has the keyboard or its program is not known.
    virtual std::string front() = 0;
};

// Where no desktop interface tells the program in front: says why, and nothing else.
class UnavailableActiveWindowWatcher : public ActiveWindowWatcher {
public:
    explicit UnavailableActiveWindowWatcher(std::string reason) : reason_(std::move(reason)) {}
    std::string unavailableReason() const override { return reason_; }
    Waitable waitable() const override { return kNoWaitable; }
    std::string front() override { return {}; }

private:
    std::string reason_;
};

}  // namespace tarvik::platform
