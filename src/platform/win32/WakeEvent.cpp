// A manual-reset event object: signalled from set() until reset().
#include "platform/WakeEvent.h"

#include <windows.h>

#include <stdexcept>

namespace tarvik::platform {

// Manual-reset (TRUE) and created unsignalled (FALSE): once set() runs, every waiter is released
// until reset() is called.
WakeEvent::WakeEvent() : handle_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    if (!handle_) throw std::runtime_error("cannot create the wake-up event (CreateEvent)");
}

WakeEvent::~WakeEvent() {
    if (handle_) ::CloseHandle(handle_);
}

void WakeEvent::set() { ::SetEvent(handle_); }

void WakeEvent::reset() { ::ResetEvent(handle_); }

// A zero timeout only polls. Because the event is manual-reset, checking does not clear it.
bool WakeEvent::isSet() const { return ::WaitForSingleObject(handle_, 0) == WAIT_OBJECT_0; }

void WakeEvent::wait() const { ::WaitForSingleObject(handle_, INFINITE); }

}  // namespace tarvik::platform
