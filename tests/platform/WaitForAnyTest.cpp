// Waiting for any of several sources: the timeout, which source wins when several are ready,
// absent entries, and a wake-up set from another thread.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/Waitable.h"
#include "platform/WakeEvent.h"

namespace tarvik::platform {
namespace {

using std::chrono::milliseconds;

TEST(WaitForAny, AnswersWithTheLowestReadySourceOrNothingAfterTheTimeout) {
    // Each case gives, index by index, whether the source is present and whether its event is set,
    // and the index waitForAny must answer, or nullopt when the timeout should pass.
    struct Case {
        const char* name;
        std::vector<bool> present;  // false: the entry is kNoWaitable
        std::vector<bool> set;
        std::optional<std::size_t> expected;
    };
    const Case cases[] = {
        {"none ready", {true, true, true}, {false, false, false}, std::nullopt},
        {"one ready", {true, true, true}, {false, true, false}, 1},
        {"several ready: the lowest", {true, true, true}, {false, true, true}, 1},
        {"all ready: the first", {true, true, true}, {true, true, true}, 0},
        {"absent entries are skipped", {false, true, false}, {false, true, false}, 1},
        {"only absent entries", {false, false}, {false, false}, std::nullopt},
        {"nothing to wait on", {}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // unique_ptr keeps each WakeEvent at one address while the vector grows, and every event,
        // an absent entry's too, lives until the case ends.
        std::vector<std::unique_ptr<WakeEvent>> events;
        std::vector<Waitable> sources;
        for (std::size_t i = 0; i < c.present.size(); ++i) {
            events.push_back(std::make_unique<WakeEvent>());
            if (c.set[i]) events.back()->set();
            sources.push_back(c.present[i] ? events.back()->waitable() : kNoWaitable);
        }
        const auto start = std::chrono::steady_clock::now();
        // With a 200 ms timeout, the 150 ms bound below leaves 50 ms of slack either way; for
        // example, with sources 1 and 2 set the answer is 1.
        EXPECT_EQ(waitForAny(sources, milliseconds(200)), c.expected);
        const auto took = std::chrono::steady_clock::now() - start;
        if (c.expected) EXPECT_LT(took, milliseconds(150));  // a ready source answers at once
        else EXPECT_GE(took, milliseconds(150));             // else the whole timeout passes
        // Waiting does not use up readiness: set events stay ready afterwards, and an absent entry
        // is never ready.
        for (std::size_t i = 0; i < sources.size(); ++i) EXPECT_EQ(isReady(sources[i]), c.present[i] && c.set[i]);
    }
}

TEST(WaitForAny, AResetEventIsNoLongerReady) {
    WakeEvent event;
    event.set();
    // Reset after set clears the readiness, so the zero-timeout poll below finds nothing.
    event.reset();
    EXPECT_FALSE(isReady(event.waitable()));
    EXPECT_FALSE(waitForAny(std::array{event.waitable()}, milliseconds(0)));
}

TEST(WaitForAny, AnEventSetFromAnotherThreadWakesABlockedWait) {
    WakeEvent idle, wake;
    std::thread setter([&] {
        // The delay gives the main thread time to be blocked in the wait before the event is set.
        std::this_thread::sleep_for(milliseconds(50));
        wake.set();
    });
    // idle is never set, so only wake can end this wait.
    const auto ready = waitForAny(std::array{idle.waitable(), wake.waitable()});  // no timeout
    setter.join();
    EXPECT_EQ(ready, 1u);
}

}  // namespace
}  // namespace tarvik::platform
