// One talker to the mouse: a run of commands holds the command collection from its first
// command to its last, so no other program's commands come between them and no program reads
// an answer meant for another. The event listener's reads go on meanwhile.
#pragma once

#include "device/DeviceLink.h"
#include "platform/Clock.h"

namespace tarvik {

// How long a run waits for another program's run to end before it gives up: a whole apply of
// another program takes about a third of a second.
constexpr unsigned kCommandLockWaitMs = 3000;
constexpr unsigned kCommandLockPollMs = 10;

// Holds the link's command collection while it lives, waiting up to kCommandLockWaitMs for
// another holder (polling through `clock`). Nested holds on one link are free: the outermost
// takes and releases it. A link without a command collection holds nothing and is never busy.
class CommandLock {
public:
    CommandLock(DeviceLink& link, platform::Clock& clock);
    ~CommandLock();
    CommandLock(const CommandLock&) = delete;
    CommandLock& operator=(const CommandLock&) = delete;

    // False when another holder kept it for the whole wait: send nothing then.
    bool held() const { return held_; }

private:
    DeviceLink& link_;
    bool held_ = false;
};

}  // namespace tarvik
