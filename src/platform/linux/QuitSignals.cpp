// SIGINT and SIGTERM, blocked and read from a signalfd.
#include "platform/QuitSignals.h"

#include <csignal>

#include "platform/linux/SignalFd.h"

namespace tarvik::platform {

struct QuitSignals::State {
    UniqueFd signals = blockedSignalsFd({SIGINT, SIGTERM});
};

QuitSignals::QuitSignals() : state_(std::make_unique<State>()) {}
QuitSignals::~QuitSignals() = default;

Waitable QuitSignals::waitable() const { return state_->signals ? state_->signals.get() : kNoWaitable; }

}  // namespace tarvik::platform
