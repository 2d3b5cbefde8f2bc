// The console's Ctrl+C, Ctrl+Break and close, turned by a console control handler into a
// manual-reset event that stays set.
#include "platform/QuitSignals.h"

#include <windows.h>

#include <atomic>

namespace tarvik::platform {
namespace {

// The handler runs on a thread of the system's own; it only sets the event.
std::atomic<HANDLE> quitEvent{nullptr};

BOOL WINAPI onConsoleControl(DWORD type) {
    const HANDLE event = quitEvent.load();
    if (!event) return FALSE;
    switch (type) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: ::SetEvent(event); return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        // The process ends when this returns: the wait gives the program's loop the time the
        // system allows to close its handles and flush its logs.
        ::SetEvent(event);
        ::Sleep(4000);
        return TRUE;
    default: return FALSE;
    }
}

}  // namespace

struct QuitSignals::State {
    HANDLE event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    bool handling = false;

    State() {
        if (!event) return;
        quitEvent.store(event);
        handling = ::SetConsoleCtrlHandler(onConsoleControl, TRUE) != 0;
    }
    ~State() {
        if (handling) ::SetConsoleCtrlHandler(onConsoleControl, FALSE);
        quitEvent.store(nullptr);
        if (event) ::CloseHandle(event);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;
};

QuitSignals::QuitSignals() : state_(std::make_unique<State>()) {}
QuitSignals::~QuitSignals() = default;

Waitable QuitSignals::waitable() const { return state_->handling ? state_->event : kNoWaitable; }

}  // namespace tarvik::platform
