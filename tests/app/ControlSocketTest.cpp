// Control socket between tarvikctl and `tarvik --simulate`: request parsing and one real round trip.
#include "simulator/ControlSocket.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "base/UniqueFd.h"
#include "platform/Waitable.h"

namespace tarvik::simulator {
namespace {

TEST(ControlSocket, ParsesRequestLines) {
    struct Case {
        const char* line;
        bool ok;
        int code, value;
    };
    const Case cases[] = {
        {"press dpi 2\n", true, 7, 2},    {"press rate 8", true, 5, 8},
        {"press matrix 1", true, 8, 1},   {"press macro 12", true, 9, 12},
        {"press macro 0", true, 9, 0},    {"press macro 255", true, 9, 255},
        {"press macro 256", false, 0, 0}, {"press macro -1", false, 0, 0},
        {"press macro 1x", false, 0, 0},  {"press macro", false, 0, 0},
        {"press lights 1", false, 0, 0},  {"poke dpi 1", false, 0, 0},
        {"press dpi 1 2", false, 0, 0},   {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        auto request = parsePressLine(c.line, &error);
        ASSERT_EQ(request.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(request->eventCode, c.code);
            EXPECT_EQ(request->value, c.value);
            EXPECT_FALSE(request->plug);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
    // Pulling the mouse out and plugging it back in take no value.
    EXPECT_EQ(parsePressLine("press unplug\n", nullptr)->plug, false);
    EXPECT_EQ(parsePressLine("press plug", nullptr)->plug, true);
    EXPECT_FALSE(parsePressLine("press plug 1", nullptr));
}

class ControlSocketRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("tarvik-cs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);  // a runtime folder is private
        ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(ControlSocketRoundTrip, PressReachesTheHandlerAndErrorsReachTheClient) {
    std::vector<std::pair<int, int>> seen;
    ControlServer server([&](int code, int value) { seen.emplace_back(code, value); });
    std::string error;
    ASSERT_TRUE(server.listen(controlSocketPath(), &error)) << error;

    // The server runs as the program runs it: woken by its descriptor (a connection, then its
    // line, may each wake it) until both requests were handled.
    std::thread serverThread([&] {
        for (int wakes = 0; wakes < 20 && seen.size() < 2; ++wakes) {
            if (platform::waitForAny(std::array{server.waitable()}, std::chrono::seconds(5))) server.serviceOne();
        }
    });
    EXPECT_TRUE(sendPress("dpi", 2, &error)) << error;
    EXPECT_TRUE(sendPress("macro", 12, &error)) << error;
    serverThread.join();
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{7, 2}, {9, 12}}));

    // A server that cannot pull its mouse out says so to the client.
    std::atomic<bool> answered{false};
    std::thread plugThread([&] {
        while (!answered)
            if (platform::waitForAny(std::array{server.waitable()}, std::chrono::milliseconds(50))) server.serviceOne();
    });
    EXPECT_FALSE(sendPlugChange(false, &error));
    answered = true;
    plugThread.join();
    EXPECT_NE(error.find("cannot be pulled out"), std::string::npos) << error;

    // A second server on the same live path refuses; a bad kind never leaves the client.
    ControlServer second([](int, int) {});
    EXPECT_FALSE(second.listen(controlSocketPath(), &error));
    EXPECT_FALSE(sendPress("lights", 1, &error));
    EXPECT_NE(error.find("unknown kind"), std::string::npos);
}

// "press unplug" and "press plug" reach the server's plug handler in order.
TEST_F(ControlSocketRoundTrip, UnplugAndPlugReachThePlugHandler) {
    std::vector<bool> plugs;
    ControlServer server([](int, int) {}, [&](bool plugged) { plugs.push_back(plugged); });
    std::string error;
    ASSERT_TRUE(server.listen(controlSocketPath(), &error)) << error;
    std::thread serverThread([&] {
        for (int wakes = 0; wakes < 20 && plugs.size() < 2; ++wakes) {
            if (platform::waitForAny(std::array{server.waitable()}, std::chrono::seconds(5))) server.serviceOne();
        }
    });
    EXPECT_TRUE(sendPlugChange(false, &error)) << error;
    EXPECT_TRUE(sendPlugChange(true, &error)) << error;
    serverThread.join();
    EXPECT_EQ(plugs, (std::vector<bool>{false, true}));
}

TEST_F(ControlSocketRoundTrip, NoServerGivesAnActionableError) {
    std::string error;
    EXPECT_FALSE(sendPress("dpi", 1, &error));
    EXPECT_NE(error.find("tarvik --simulate"), std::string::npos) << error;
}

// Connects to the server's socket without sending anything yet.
UniqueFd connectedPeer() {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string path = controlSocketPath();
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    EXPECT_EQ(::connect(fd.get(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
    return fd;
}

// Peers that connect and say nothing, or half a line, never hold up the thread that serves the
// socket, and a press sent beside them is answered at once.
TEST_F(ControlSocketRoundTrip, SilentPeersNeverStallTheServer) {
    std::vector<std::pair<int, int>> seen;
    ControlServer server([&](int code, int value) { seen.emplace_back(code, value); });
    std::string error;
    ASSERT_TRUE(server.listen(controlSocketPath(), &error)) << error;
    const auto timed = [&] {
        const auto start = std::chrono::steady_clock::now();
        server.serviceOne();
        return std::chrono::steady_clock::now() - start;
    };
    const UniqueFd silent = connectedPeer();
    const UniqueFd halfLine = connectedPeer();
    ASSERT_EQ(::send(halfLine.get(), "press dp", 8, 0), 8);
    EXPECT_LT(timed(), std::chrono::milliseconds(100));

    const UniqueFd talker = connectedPeer();
    ASSERT_EQ(::send(talker.get(), "press dpi 3\n", 12, 0), 12);
    ASSERT_TRUE(platform::waitForAny(std::array{server.waitable()}, std::chrono::seconds(2)));
    EXPECT_LT(timed(), std::chrono::milliseconds(100));
    char answer[8] = {};
    EXPECT_EQ(::recv(talker.get(), answer, sizeof answer, MSG_DONTWAIT), 3);
    EXPECT_STREQ(answer, "ok\n");
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{7, 3}}));
}

}  // namespace
}  // namespace tarvik::simulator
