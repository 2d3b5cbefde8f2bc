// A local, per-user, named channel for one-line requests: a server listens on an address that
// only this user can reach; a client connects, sends one line and reads the one-line answer.
// A Unix socket in the private runtime folder on Linux, a named pipe on Windows.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Waitable.h"

namespace tarvik::platform {

// Where the channel `name` lives for this user: "<runtime folder>/<name>.sock" on Linux,
// "\\.\pipe\<name>-<user's SID>" on Windows. Empty, with the reason in *error, when there is
// no place that only this user can reach.
std::string localChannelAddress(std::string_view name, std::string* error = nullptr);

struct ChannelLimits {
    std::size_t maxLine = 64;                  // a longer request drops its peer
    std::chrono::milliseconds patience{1000};  // a peer silent for longer is dropped
    std::size_t maxPeers = 8;                  // beyond that the longest waiting one goes
};

enum class ListenResult { Listening, Taken, Failed };

// The server side. Nothing in it waits for a peer: peers are read as their bytes arrive, and
// one that stays silent is dropped after the patience, so it never stalls the thread that
// services the channel.
class ChannelServer {
public:
    // Gets a request line (without its newline) and returns the answer line to send back.
    using Answer = std::function<std::string(std::string_view line)>;

    explicit ChannelServer(ChannelLimits limits = {});
    ~ChannelServer();
    ChannelServer(const ChannelServer&) = delete;
    ChannelServer& operator=(const ChannelServer&) = delete;

    // Listens on `address`, reachable by this user alone. Taken when another live server
    // listens there (a stale socket of a crashed run is replaced); Failed with the reason in
    // *error otherwise.
    ListenResult listen(const std::string& address, std::string* error);
    // Ready when a peer connects or sends; kNoWaitable before listen succeeded.
    Waitable waitable() const;
    // Accepts the pending peers and reads what they sent, without waiting. A whole line (ended
    // by a newline or by the peer closing) is answered and its peer is done with.
    void service(const Answer& answer);

private:
    struct State;
    ChannelLimits limits_;
    std::unique_ptr<State> state_;
};

// The client side: one connection to a server.
class ChannelClient {
public:
    ChannelClient();
    ~ChannelClient();
    ChannelClient(const ChannelClient&) = delete;
    ChannelClient& operator=(const ChannelClient&) = delete;

    // False when no server of this user listens on `address`.
    bool connect(const std::string& address);
    // Sends `text` as it is; false when it could not all go within `timeout`.
    bool send(std::string_view text, std::chrono::milliseconds timeout);
    // The next line (without its newline; the server closing ends it too, "" when nothing came
    // before); nullopt on an error, an overlong line, or when `timeout` passed first.
    std::optional<std::string> receiveLine(std::chrono::milliseconds timeout);

private:
    struct State;
    std::unique_ptr<State> state_;
};

enum class RequestResult { Answered, NotListening, NoAnswer };

// Connects to `address`, sends `line` and a newline, and waits up to `timeout` for the answer
// line (stored without its newline in *answer).
RequestResult requestOverChannel(const std::string& address, std::string_view line, std::string* answer,
                                 std::chrono::milliseconds timeout = std::chrono::seconds(1));

}  // namespace tarvik::platform
