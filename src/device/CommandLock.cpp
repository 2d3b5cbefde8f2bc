// Taking the command collection with a bounded, clock-paced wait, once per outermost hold.
#include "device/CommandLock.h"

namespace tarvik {

CommandLock::CommandLock(DeviceLink& link, platform::Clock& clock) : link_(link) {
    if (link_.commandHolds > 0 || !link_.featureHandle) {
        held_ = true;
    } else {
        for (unsigned waited = 0; !(held_ = link_.featureHandle->tryLockCommands()) && waited < kCommandLockWaitMs;
             waited += kCommandLockPollMs)
            clock.sleepMs(kCommandLockPollMs);
    }
    if (held_) ++link_.commandHolds;
}

CommandLock::~CommandLock() {
    if (!held_) return;
    if (--link_.commandHolds == 0 && link_.featureHandle) link_.featureHandle->unlockCommands();
}

}  // namespace tarvik
