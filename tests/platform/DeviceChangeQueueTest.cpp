// The queue between a notification thread and the program: changes come out in order with
// the hardware id their paths name, and the event is set exactly while any is queued.
#include <gtest/gtest.h>

#include <thread>

#include "platform/DeviceChangeQueue.h"

namespace tarvik::platform {
namespace {

using Kind = DeviceChange::Kind;

TEST(DeviceChangeQueue, HandsChangesOverInOrderAndIsReadyWhileAnyIsQueued) {
    DeviceChangeQueue queue;
    EXPECT_FALSE(isReady(queue.waitable()));
    EXPECT_FALSE(queue.next());
    queue.push(Kind::Arrival, R"(\\?\hid#vid_04d9&pid_a09f&mi_01&col02#8&2&0&0001#{guid})");
    queue.push(Kind::Removal, R"(\\?\hid#{bluetooth}_vid&000205ac#9#{guid})");
    EXPECT_TRUE(isReady(queue.waitable()));

    const auto first = queue.next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->kind, Kind::Arrival);
    EXPECT_EQ(first->hardwareId, "VID_04D9&PID_A09F");
    EXPECT_TRUE(isReady(queue.waitable()));
    const auto second = queue.next();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->kind, Kind::Removal);
    EXPECT_EQ(second->hardwareId, "");
    EXPECT_EQ(second->path, R"(\\?\hid#{bluetooth}_vid&000205ac#9#{guid})");
    EXPECT_FALSE(isReady(queue.waitable()));
    EXPECT_FALSE(queue.next());
}

// A push from another thread while the queue drains is never left without its signal.
TEST(DeviceChangeQueue, NoPushFromAnotherThreadIsLost) {
    DeviceChangeQueue queue;
    constexpr int kChanges = 2000;
    std::thread notifier([&] {
        for (int i = 0; i < kChanges; ++i) queue.push(Kind::Arrival, "p" + std::to_string(i));
    });
    int taken = 0;
    while (taken < kChanges) {
        const Waitable source = queue.waitable();
        ASSERT_TRUE(waitForAny(std::span(&source, 1), std::chrono::seconds(10)));
        while (const auto change = queue.next()) EXPECT_EQ(change->path, "p" + std::to_string(taken++));
    }
    notifier.join();
    EXPECT_FALSE(isReady(queue.waitable()));
}

}  // namespace
}  // namespace tarvik::platform
