// Arrival and removal notices for the simulated mouse: the program waits on it as it waits on
// the system's monitor, and whoever unplugs or replugs the simulated mouse pushes the change.
#pragma once

#include <deque>
#include <mutex>

#include "platform/DeviceMonitor.h"
#include "platform/WakeEvent.h"

namespace tarvik {

class SimulatedMonitor : public platform::DeviceMonitor {
public:
    void push(platform::DeviceChange change);
    platform::Waitable waitable() const override { return pendingChanges_.waitable(); }
    std::optional<platform::DeviceChange> next() override;

private:
    platform::WakeEvent pendingChanges_;  // set while changes are pending
    std::mutex mutex_;
    std::deque<platform::DeviceChange> pending_;
};

}  // namespace tarvik
