// SIGUSR1 (unplug) and SIGUSR2 (plug in), blocked and read from a signalfd.
#include "platform/PlugRequests.h"

#include <sys/signalfd.h>
#include <unistd.h>

#include <csignal>

#include "platform/linux/SignalFd.h"

namespace tarvik::platform {

// Building this blocks both signals, so their default action of ending the process no longer
// applies; they queue in the signalfd.
struct PlugRequests::State {
    UniqueFd signals = blockedSignalsFd({SIGUSR1, SIGUSR2});
};

PlugRequests::PlugRequests() : state_(std::make_unique<State>()) {}
PlugRequests::~PlugRequests() = default;

Waitable PlugRequests::waitable() const { return state_->signals ? state_->signals.get() : kNoWaitable; }

// One signal per call. The descriptor blocks, so call this only when waitable is ready.
std::optional<PlugRequest> PlugRequests::take() {
    if (!state_->signals) return std::nullopt;
    signalfd_siginfo info{};
    if (::read(state_->signals.get(), &info, sizeof info) != sizeof info) return std::nullopt;
    return info.ssi_signo == SIGUSR1 ? PlugRequest::Unplug : PlugRequest::Plug;
}

}  // namespace tarvik::platform
