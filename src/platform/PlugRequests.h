// The requests, sent from outside the process, to unplug the emulated mouse and plug it in
// again (`kill -USR1` and `kill -USR2` on Linux), watched as a Waitable like QuitSignals.
#pragma once

#include <memory>
#include <optional>

#include "platform/Waitable.h"

namespace tarvik::platform {

enum class PlugRequest { Unplug, Plug };

class PlugRequests {
public:
    // Takes the requests over from here on; on Linux before any thread starts, so that every
    // later thread leaves them to this watch. Windows has no such requests: it never gets ready.
    PlugRequests();
    ~PlugRequests();
    PlugRequests(const PlugRequests&) = delete;
    PlugRequests& operator=(const PlugRequests&) = delete;

    // Ready while a request waits; kNoWaitable when the requests could not be taken over.
    Waitable waitable() const;
    // The request waiting, taken; nullopt when none is.
    std::optional<PlugRequest> take();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace tarvik::platform
