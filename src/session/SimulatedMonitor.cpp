// Change queue with an event that is set while changes are pending.
#include "session/SimulatedMonitor.h"

namespace tarvik {

void SimulatedMonitor::push(platform::DeviceChange change) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(change));
    pendingChanges_.set();
}

std::optional<platform::DeviceChange> SimulatedMonitor::next() {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) {
        pendingChanges_.reset();
        return std::nullopt;
    }
    platform::DeviceChange change = std::move(pending_.front());
    pending_.pop_front();
    return change;
}

}  // namespace tarvik
