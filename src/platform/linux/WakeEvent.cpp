// eventfd-backed manual-reset event: the counter stays non-zero (readable) until reset.
#include "platform/WakeEvent.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>

namespace tarvik::platform {

// EFD_NONBLOCK lets reset() on an unset event return at once instead of blocking. The counter
// starts at zero, so a new event is unset.
WakeEvent::WakeEvent() : handle_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (handle_ < 0) throw std::runtime_error("cannot create the wake-up event (eventfd)");
}

WakeEvent::~WakeEvent() {
    if (handle_ >= 0) ::close(handle_);
}

void WakeEvent::set() {
    // Skipping the write when the event is already set keeps repeated set() calls from adding to
    // the counter.
    if (isSet()) return;
    const std::uint64_t one = 1;
    while (::write(handle_, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

// Without EFD_SEMAPHORE, one read returns the whole counter and zeroes it, so a single read clears
// any number of sets. On an unset event the read fails with EAGAIN and changes nothing.
void WakeEvent::reset() {
    std::uint64_t value = 0;
    while (::read(handle_, &value, sizeof value) < 0 && errno == EINTR) {
    }
}

bool WakeEvent::isSet() const {
    pollfd p{handle_, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

// Waiting does not consume the event: until reset(), every wait() returns at once.
void WakeEvent::wait() const {
    pollfd p{handle_, POLLIN, 0};
    while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
    }
}

}  // namespace tarvik::platform
