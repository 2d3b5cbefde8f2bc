// Precise pauses on Windows: a high-resolution waitable timer to just before the deadline,
// then a short spin on the performance counter.
#include "platform/SystemClock.h"

#include <windows.h>

#include <cstdint>

#include "platform/win32/UniqueHandle.h"

namespace tarvik::platform {
namespace {

// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION (Windows 10 1803 and later) keeps the timer off the
// 15.6 ms system tick; older systems refuse the flag and get a plain timer.
constexpr DWORD kHighResolutionTimer = 0x00000002;

std::int64_t counterNow() {
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    return now.QuadPart;
}

std::int64_t counterFrequency() {
    LARGE_INTEGER frequency{};
    ::QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}

UniqueHandle makeTimer() {
    HANDLE timer = ::CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_ALL_ACCESS);
    if (!timer) timer = ::CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    return UniqueHandle(timer);
}

// Waits about `micros` (relative, in 100 ns units for the timer); without a timer, Sleep.
void coarseSleep(std::int64_t micros) {
    thread_local const UniqueHandle timer = makeTimer();
    if (timer) {
        LARGE_INTEGER due{};
        due.QuadPart = -micros * 10;
        if (::SetWaitableTimer(timer.get(), &due, 0, nullptr, nullptr, FALSE)) {
            ::WaitForSingleObject(timer.get(), INFINITE);
            return;
        }
    }
    ::Sleep(static_cast<DWORD>(micros / 1000));
}

}  // namespace

void SystemClock::sleepMs(unsigned ms) {
    if (ms == 0) return;
    static const std::int64_t frequency = counterFrequency();
    const std::int64_t start = counterNow();
    const std::int64_t deadline = start + frequency * ms / 1000;
    const std::int64_t sleepMicros = std::int64_t{ms} * 1000 - kSpinMargin.count();
    if (sleepMicros > 0) coarseSleep(sleepMicros);
    while (counterNow() < deadline) {
    }
}

std::chrono::steady_clock::time_point SystemClock::now() const { return std::chrono::steady_clock::now(); }

}  // namespace tarvik::platform
