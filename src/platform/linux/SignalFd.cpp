// Blocked signals as a readable descriptor (signalfd).
#include "platform/linux/SignalFd.h"

#include <signal.h>
#include <sys/signalfd.h>

namespace tarvik::platform {

UniqueFd blockedSignalsFd(std::initializer_list<int> which) {
    sigset_t set;
    sigemptyset(&set);
    for (int s : which) sigaddset(&set, s);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    return UniqueFd(signalfd(-1, &set, SFD_CLOEXEC));
}

}  // namespace tarvik::platform
