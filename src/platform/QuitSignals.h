// The request to end the program from outside its window or its loop: Ctrl+C, and the end of
// the terminal or the session (SIGINT and SIGTERM on Linux; the console's Ctrl+C, Ctrl+Break
// and close on Windows). It is watched as a Waitable, never handled in a signal handler.
#pragma once

#include <memory>

#include "platform/Waitable.h"

namespace tarvik::platform {

class QuitSignals {
public:
    // Takes over the quit requests from here on; on Linux before any thread starts, so that
    // every later thread leaves them to this watch.
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // Ready from the first request on; kNoWaitable when the requests could not be taken over
    // (they then end the program as they do by default).
    Waitable waitable() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace tarvik::platform
