// A single-instance lock whose answer the test sets.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/SingleInstance.h"

namespace tarvik::platform {

class FakeSingleInstance : public SingleInstance {
public:
    bool acquire(const std::string& name) override {
        if (onAcquire) onAcquire();
        askedFor = name;
        return first;
    }
    bool callOwner(const std::string& name, const std::string& activationToken) override {
        calledOwner = name;
        handedToken = activationToken;
        return true;
    }
    Waitable callWaitable() const override { return kNoWaitable; }
    bool takeCalls() override { return std::exchange(pendingCalls, 0) > 0; }
    const std::string& activationToken() const override { return callToken; }

    bool first = true;
    std::string calledOwner;  // the lock a second start called
    std::string handedToken;  // the activation token it handed over
    std::string callToken;    // the token the pending calls bring
    int pendingCalls = 0;
    std::string askedFor;
    std::function<void()> onAcquire;  // called first, so a test can log the order of calls
};

}  // namespace tarvik::platform
