// The queue of device changes between a notification thread and the program's own.
#include "platform/DeviceChangeQueue.h"

#include "platform/HidCaps.h"

namespace tarvik::platform {

void DeviceChangeQueue::push(DeviceChange::Kind kind, std::string path) {
    std::string id = hardwareIdFromPath(path).value_or(std::string());
    const std::lock_guard lock(mutex_);
    changes_.push_back({kind, std::move(path), std::move(id)});
    pending_.set();
}

std::optional<DeviceChange> DeviceChangeQueue::next() {
    const std::lock_guard lock(mutex_);
    if (changes_.empty()) return std::nullopt;
    DeviceChange change = std::move(changes_.front());
    changes_.pop_front();
    // Reset under the lock: a push between the pop and the reset cannot lose its signal.
    if (changes_.empty()) pending_.reset();
    return change;
}

}  // namespace tarvik::platform
