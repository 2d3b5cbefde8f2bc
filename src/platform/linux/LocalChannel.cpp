// The local channel as a Unix stream socket of mode 0600 in the private runtime folder, with an
// epoll descriptor over the socket and its peers as the server's Waitable.
#include "platform/LocalChannel.h"

#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "base/UniqueFd.h"
#include "platform/linux/RuntimeFolder.h"

namespace tarvik::platform {
namespace {

// An answer is one short line; a longer one is cut off as broken.
constexpr std::size_t kMaxAnswer = 256;

// Fails when the path and its closing zero byte do not fit sun_path, so every address built here
// is a terminated string; a path one byte short of the field's size still fits.
bool makeAddress(const std::string& path, sockaddr_un& addr) {
    addr = {};
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof(addr.sun_path)) return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Splits the limit into seconds and microseconds, e.g. 1500 ms gives 1 s and 500000 µs, and sets
// it on both directions; a blocking send or recv then fails with EAGAIN after it. A zero limit
// means no limit at all.
void setTimeouts(int fd, std::chrono::milliseconds timeout) {
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(timeout).count();
    const timeval limit{static_cast<time_t>(us / 1000000), static_cast<suseconds_t>(us % 1000000)};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

// send may take only part of the text, so the rest is sent again until none is left. MSG_NOSIGNAL
// turns a closed peer into EPIPE instead of a SIGPIPE that would end the process.
bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Reads up to the first newline (or until the peer closes); false on error or overlong input.
bool readLine(int fd, std::string& line) {
    // One byte per recv, so nothing after the newline is taken from the socket. Up to kMaxAnswer
    // (256) characters are accepted; a 257th ends the loop with false. A receive timeout also
    // gives false, while a peer that closes before any newline gives true with what came.
    line.clear();
    char c = 0;
    while (line.size() <= kMaxAnswer) {
        ssize_t n = ::recv(fd, &c, 1, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0 || c == '\n') return true;
        line.push_back(c);
    }
    return false;
}

// Empty on a path too long, a failed socket or a refused connect. The socket blocks, so its calls
// wait unless setTimeouts bounds them.
UniqueFd connectTo(const std::string& path) {
    sockaddr_un addr{};
    if (!makeAddress(path, addr)) return {};
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd || ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) return {};
    return fd;
}

}  // namespace

// "<runtime folder>/<name>.sock", or empty, with the reason in *error, when runtimeFolder finds no
// safe folder.
std::string localChannelAddress(std::string_view name, std::string* error) {
    const auto folder = runtimeFolder(error);
    return folder ? (*folder / (std::string(name) + ".sock")).string() : std::string();
}

// listen is set only once listening has fully succeeded, so the destructor unlinks a socket file
// only this server made, never one found Taken.
struct ChannelServer::State {
    // line gathers text across service calls until a newline; since is the accept time, against
    // which patience is measured.
    struct Peer {
        UniqueFd fd;
        std::string line;
        std::chrono::steady_clock::time_point since;
    };
    UniqueFd listen;
    UniqueFd watch;
    std::vector<Peer> peers;
    std::string path;

    ~State() {
        if (listen) ::unlink(path.c_str());
    }
};

ChannelServer::ChannelServer(ChannelLimits limits) : limits_(limits), state_(std::make_unique<State>()) {}
ChannelServer::~ChannelServer() = default;

ListenResult ChannelServer::listen(const std::string& address, std::string* error) {
    auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        return ListenResult::Failed;
    };
    sockaddr_un addr{};
    if (!makeAddress(address, addr)) return fail("socket path too long: " + address);
    // A connect that succeeds proves a live server, whose socket must not be unlinked; only a
    // refused connect leaves a file that is safe to remove.
    if (connectTo(address)) {
        if (error) *error = "another program already listens on " + address;
        return ListenResult::Taken;
    }
    ::unlink(address.c_str());  // stale socket of a run that did not clean up
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd) return fail(std::string("cannot create socket: ") + std::strerror(errno));
    // bind gives the socket the umask's mode; the folder is private, and the socket is made
    // private too before it listens.
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
        ::chmod(address.c_str(), 0600) != 0 || ::listen(fd.get(), 4) != 0)
        return fail("cannot listen on " + address + ": " + std::strerror(errno));
    UniqueFd watch(::epoll_create1(EPOLL_CLOEXEC));
    // The listening socket is registered under its own fd, so service can tell a waiting
    // connection from a peer's data.
    epoll_event event{EPOLLIN, {.fd = fd.get()}};
    if (!watch || ::epoll_ctl(watch.get(), EPOLL_CTL_ADD, fd.get(), &event) != 0)
        return fail(std::string("cannot watch the socket: ") + std::strerror(errno));
    // State is taken over only after every step succeeded, so after a failure waitable stays
    // kNoWaitable and service does nothing.
    state_->listen = std::move(fd);
    state_->watch = std::move(watch);
    state_->path = address;
    return ListenResult::Listening;
}

Waitable ChannelServer::waitable() const { return state_->watch ? state_->watch.get() : kNoWaitable; }

namespace {

// Reads what `peer` sent; true when it is done with (answered, gone or overlong).
bool readFrom(const ChannelServer::Answer& answer, std::size_t maxLine, auto& peer) {
    std::vector<char> buffer(maxLine + 1);
    for (;;) {
        const ssize_t n = ::recv(peer.fd.get(), buffer.data(), buffer.size(), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
        const std::string_view got(buffer.data(), static_cast<std::size_t>(n));
        const auto end = got.find('\n');
        peer.line.append(got.substr(0, end));
        if (peer.line.size() > maxLine) return true;
        if (n == 0 || end != std::string_view::npos) {
            // The answer is one short line: it fits the socket's buffer and never waits.
            const std::string reply = answer(peer.line) + "\n";
            ::send(peer.fd.get(), reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            return true;
        }
    }
}

}  // namespace

// A wait of 0 ms never blocks; maxPeers + 1 events cover the listening socket and every peer. Each
// peer is then read, not only the ready ones; an idle one returns at once on EAGAIN. readFrom runs
// before the patience test, so a line that arrived late is still answered.
void ChannelServer::service(const Answer& answer) {
    State& s = *state_;
    if (!s.watch) return;
    std::vector<epoll_event> events(limits_.maxPeers + 1);
    const int ready = ::epoll_wait(s.watch.get(), events.data(), static_cast<int>(events.size()), 0);
    const bool connecting = std::any_of(events.begin(), events.begin() + std::max(ready, 0),
                                        [&](const epoll_event& e) { return e.data.fd == s.listen.get(); });
    while (connecting) {
        UniqueFd client(::accept4(s.listen.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!client) break;                                                      // none left, or the peer gave up
        // With maxPeers at 4 and 4 peers held, a fifth connection drops the earliest, whose fd
        // closes as it is erased.
        if (s.peers.size() >= limits_.maxPeers) s.peers.erase(s.peers.begin());  // the longest silent goes
        epoll_event event{EPOLLIN, {.fd = client.get()}};
        if (::epoll_ctl(s.watch.get(), EPOLL_CTL_ADD, client.get(), &event) != 0) continue;
        s.peers.push_back({std::move(client), {}, std::chrono::steady_clock::now()});
    }
    const auto now = std::chrono::steady_clock::now();
    std::erase_if(s.peers, [&](State::Peer& peer) {
        return readFrom(answer, limits_.maxLine, peer) || now - peer.since > limits_.patience;
    });
}

struct ChannelClient::State {
    UniqueFd fd;
};

ChannelClient::ChannelClient() : state_(std::make_unique<State>()) {}
ChannelClient::~ChannelClient() = default;

bool ChannelClient::connect(const std::string& address) {
    state_->fd = connectTo(address);
    return bool(state_->fd);
}

// The timeout bounds each send, not the whole text: writeAll may send several times.
bool ChannelClient::send(std::string_view text, std::chrono::milliseconds timeout) {
    setTimeouts(state_->fd.get(), timeout);
    return state_->fd && writeAll(state_->fd.get(), text);
}

// The timeout bounds each single-byte recv. Nullopt on timeout, error or a line over 256
// characters; the newline is not in the result.
std::optional<std::string> ChannelClient::receiveLine(std::chrono::milliseconds timeout) {
    setTimeouts(state_->fd.get(), timeout);
    std::string line;
    if (!state_->fd || !readLine(state_->fd.get(), line)) return std::nullopt;
    return line;
}

}  // namespace tarvik::platform
