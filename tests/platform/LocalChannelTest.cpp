// The local channel on this system: a request and its answer, the server's Waitable, a second
// server on a taken address, and peers that stay silent or send too much.
#include "platform/LocalChannel.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/Waitable.h"

namespace tarvik::platform {
namespace {

using std::chrono::milliseconds;

class LocalChannel : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        address = localChannelAddress("tarvik-channel-test-" + std::to_string(std::random_device{}()), &error);
        ASSERT_FALSE(address.empty()) << error;
        ASSERT_EQ(server.listen(address, &error), ListenResult::Listening) << error;
    }
    // Waits (bounded) for the server's Waitable and services it once; false when it never turned ready.
    bool serviceWhenReady() {
        if (!waitForAny(std::array{server.waitable()}, milliseconds(2000))) return false;
        server.service(echo);
        return true;
    }

    std::string address;
    ChannelServer server{ChannelLimits{16, milliseconds(500), 8}};
    std::vector<std::string> lines;
    ChannelServer::Answer echo = [this](std::string_view line) {
        lines.emplace_back(line);
        return "got " + std::string(line);
    };
};

TEST_F(LocalChannel, ARequestIsAnsweredAndTheServerWaitableTellsOfIt) {
    EXPECT_FALSE(isReady(server.waitable()));
    std::string answer;
    RequestResult result = RequestResult::NoAnswer;
    std::thread client([&] { result = requestOverChannel(address, "hello", &answer, milliseconds(3000)); });
    // A connection, then its line, may each wake the server.
    for (int wakes = 0; wakes < 10 && lines.empty(); ++wakes) ASSERT_TRUE(serviceWhenReady());
    client.join();
    EXPECT_EQ(result, RequestResult::Answered);
    EXPECT_EQ(answer, "got hello");
    EXPECT_EQ(lines, std::vector<std::string>{"hello"});
}

TEST_F(LocalChannel, ASecondServerFindsTheAddressTaken) {
    ChannelServer second;
    std::string error;
    EXPECT_EQ(second.listen(address, &error), ListenResult::Taken);
    EXPECT_NE(error.find(address), std::string::npos) << error;
}

TEST_F(LocalChannel, NoServerMeansNotListening) {
    std::string answer;
    EXPECT_EQ(requestOverChannel(address + "-none", "hello", &answer, milliseconds(500)), RequestResult::NotListening);
}

// A silent peer never holds up the server, which drops it after its patience; one that sends
// more than a line may hold is dropped unanswered.
TEST_F(LocalChannel, SilentAndOverlongPeersAreDropped) {
    ChannelClient silent, overlong;
    ASSERT_TRUE(silent.connect(address));
    ASSERT_TRUE(overlong.connect(address));
    ASSERT_TRUE(overlong.send("a line longer than sixteen characters\n", milliseconds(1000)));
    const auto start = std::chrono::steady_clock::now();
    for (int wakes = 0; wakes < 4; ++wakes) {
        if (!waitForAny(std::array{server.waitable()}, milliseconds(100))) break;
        server.service(echo);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, milliseconds(450));
    // Closed without an answer (Linux may report the close as a reset: no line either way).
    const auto toOverlong = overlong.receiveLine(milliseconds(1000));
    EXPECT_TRUE(!toOverlong || toOverlong->empty()) << *toOverlong;
    EXPECT_EQ(silent.receiveLine(milliseconds(50)), std::nullopt);  // still connected, waiting

    std::this_thread::sleep_for(milliseconds(600));
    server.service(echo);
    EXPECT_EQ(silent.receiveLine(milliseconds(1000)), std::string());  // dropped: closed
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace tarvik::platform
