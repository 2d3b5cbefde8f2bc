// Single instance on Windows: a named mutex "Local\Tarvik-<name>" held for the life of the
// process (the system releases it however the process ends). The holder also makes a named
// event and a small named shared memory beside it; a later start writes its call there ("s"
// and the activation token it was given, if any) and sets the event, which is the holder's
// callWaitable(). An event rather than a named pipe: it is the waitable itself, with no
// connection to accept and re-arm, and a caller never blocks on a busy pipe.
#pragma once

#include <string>

#include "platform/SingleInstance.h"
#include "platform/win32/UniqueHandle.h"

namespace tarvik::platform {

class InstanceLock : public SingleInstance {
public:
    bool acquire(const std::string& name) override;
    bool callOwner(const std::string& name, const std::string& activationToken) override;
    Waitable callWaitable() const override { return called_.get(); }
    bool takeCalls() override;
    const std::string& activationToken() const override { return activationToken_; }

private:
    UniqueHandle lock_;
    UniqueHandle called_;    // manual-reset event, set by each call
    UniqueHandle callLock_;  // mutex over the call area
    UniqueHandle callArea_;  // file mapping of the latest call
    std::string activationToken_;
};

}  // namespace tarvik::platform
