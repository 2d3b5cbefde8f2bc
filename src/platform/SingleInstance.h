// One running copy per user: a named lock held for the life of the process, and the call a
// later start sends the running copy so it shows its window.
#pragma once

#include <string>

#include "platform/Waitable.h"

namespace tarvik::platform {

class SingleInstance {
public:
    virtual ~SingleInstance() = default;
    // True when this process now holds the lock `name`; false when another process holds it.
    virtual bool acquire(const std::string& name) = 0;
    // From a later start: asks the copy holding `name` to show itself, handing it the
    // desktop's activation token this start was given (empty: none); false when none listens.
    virtual bool callOwner(const std::string& name, const std::string& activationToken) = 0;
    // While this copy holds the lock: ready when a later start called (kNoWaitable when calls
    // cannot be received).
    virtual Waitable callWaitable() const = 0;
    // Takes the pending calls; true when there was at least one.
    virtual bool takeCalls() = 0;
    // The activation token of the latest call taken (empty when it brought none).
    virtual const std::string& activationToken() const = 0;
};

}  // namespace tarvik::platform
