// Waiting on descriptors with poll(2): ready means readable (or hung up, which a read tells).
#include "platform/Waitable.h"

#include <poll.h>

#include <cerrno>
#include <vector>

namespace tarvik::platform {

std::optional<std::size_t> waitForAny(std::span<const Waitable> sources,
                                      std::optional<std::chrono::milliseconds> timeout) {
    std::vector<pollfd> fds;
    fds.reserve(sources.size());
    for (const Waitable fd : sources) fds.push_back({fd, POLLIN, 0});
    const int limit = timeout ? static_cast<int>(timeout->count()) : -1;
    for (;;) {
        const int ready = ::poll(fds.data(), fds.size(), limit);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd >= 0 && (fds[i].revents & (POLLIN | POLLHUP | POLLERR))) return i;
        }
        // Only POLLNVAL left: a source was closed under us.
        return std::nullopt;
    }
}

bool isReady(Waitable source) {
    const Waitable one[] = {source};
    return source != kNoWaitable && waitForAny(one, std::chrono::milliseconds(0)).has_value();
}

}  // namespace tarvik::platform
