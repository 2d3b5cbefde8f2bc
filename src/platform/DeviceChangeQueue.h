// Device changes handed from the thread that is told of them (a system callback) to the one
// that handles them: a queue under a lock and an event that is set while it holds any.
#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "platform/DeviceMonitor.h"
#include "platform/WakeEvent.h"

namespace tarvik::platform {

class DeviceChangeQueue {
public:
    // Queues the change of the interface at `path`, with the hardware id its path names
    // (empty when it names none), and sets the event. Safe from any thread.
    void push(DeviceChange::Kind kind, std::string path);
    // The oldest change; the event is reset once the queue is empty.
    std::optional<DeviceChange> next();
    // Ready while a change is queued.
    Waitable waitable() const { return pending_.waitable(); }

private:
    std::mutex mutex_;
    std::deque<DeviceChange> changes_;
    WakeEvent pending_;
};

}  // namespace tarvik::platform
