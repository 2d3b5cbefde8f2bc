// What a thread blocks on while it waits for one of several sources (a device, a wake-up, a
// quit signal, a socket): a pollable descriptor on Linux, a waitable HANDLE on Windows.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>

namespace tarvik::platform {

#if defined(_WIN32)
using Waitable = void*;  // an event, process, pipe or change-notification HANDLE
inline constexpr Waitable kNoWaitable = nullptr;
#else
using Waitable = int;  // a descriptor, ready when readable
inline constexpr Waitable kNoWaitable = -1;
#endif

// Blocks until one of `sources` is ready or `timeout` passes (none: no limit) and returns the
// index of a ready one, the lowest when several are. Entries equal to kNoWaitable are never
// ready. nullopt when the time passed, or when the wait itself failed (a closed source).
std::optional<std::size_t> waitForAny(std::span<const Waitable> sources,
                                      std::optional<std::chrono::milliseconds> timeout = std::nullopt);

// True when `source` is ready now, without blocking.
bool isReady(Waitable source);

}  // namespace tarvik::platform
