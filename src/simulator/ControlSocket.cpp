// Unix-socket control channel between tarvikctl and a simulated `tarvik`.
#include "simulator/ControlSocket.h"

#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "base/UniqueFd.h"
#include "platform/linux/RuntimeFolder.h"

namespace tarvik::simulator {
namespace {

// A request is one short line; tarvikctl press waits this long for its answer.
constexpr timeval kIoTimeout{1, 0};
constexpr std::size_t kMaxLine = 64;
// A peer that has not sent its line after this is dropped; at most this many wait at once.
constexpr auto kPeerPatience = std::chrono::seconds(1);
constexpr std::size_t kMaxPeers = 8;

bool makeAddress(const std::string& path, sockaddr_un& addr) {
    addr = {};
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof(addr.sun_path)) return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

void setTimeouts(int fd) {
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &kIoTimeout, sizeof kIoTimeout);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &kIoTimeout, sizeof kIoTimeout);
}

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
    line.clear();
    char c = 0;
    while (line.size() <= kMaxLine) {
        ssize_t n = ::recv(fd, &c, 1, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0 || c == '\n') return true;
        line.push_back(c);
    }
    return false;
}

std::string_view nextWord(std::string_view& rest) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    std::size_t end = rest.find(' ');
    std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    return word;
}

int connectTo(const std::string& path) {
    sockaddr_un addr{};
    if (!makeAddress(path, addr)) return -1;
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd.get() < 0) return -1;
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) return -1;
    return fd.release();
}

}  // namespace

std::optional<int> pressEventCode(std::string_view kind) {
    for (const PressKind& row : kPressKinds)
        if (row.name == kind) return row.eventCode;
    return std::nullopt;
}

std::optional<PressRequest> parsePressLine(std::string_view line, std::string* error) {
    auto fail = [&](std::string reason) -> std::optional<PressRequest> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    std::string_view rest = line;
    if (nextWord(rest) != "press") return fail("expected \"press <kind> <value>\"");
    std::string_view kind = nextWord(rest);
    std::optional<int> code = pressEventCode(kind);
    if (!code) return fail("unknown kind \"" + std::string(kind) + "\" (dpi, rate, matrix or macro)");
    std::string_view number = nextWord(rest);
    int value = -1;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (number.empty() || ec != std::errc() || end != number.data() + number.size() || value < 0 || value > 255)
        return fail("value \"" + std::string(number) + "\" is not a number from 0 to 255");
    if (!nextWord(rest).empty()) return fail("unexpected text after the value");
    return PressRequest{*code, value};
}

std::string controlSocketPath(std::string* error) {
    const auto folder = platform::runtimeFolder(error);
    return folder ? (*folder / "tarvik-sim.sock").string() : std::string();
}

bool sendPress(std::string_view kind, int value, std::string* error) {
    auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    std::string request = "press " + std::string(kind) + " " + std::to_string(value);
    if (!parsePressLine(request, error)) return false;
    const std::string path = controlSocketPath(error);
    if (path.empty()) return false;
    UniqueFd fd(connectTo(path));
    if (fd.get() < 0)
        return fail("no simulated tarvik is listening on " + path + " (start tarvik --simulate or tarvikctl emulate)");
    setTimeouts(fd.get());
    std::string answer;
    if (!writeAll(fd.get(), request + "\n") || !readLine(fd.get(), answer))
        return fail("the running tarvik did not answer on " + path);
    if (answer == "ok") return true;
    return fail(answer.rfind("error ", 0) == 0 ? answer.substr(6) : answer);
}

ControlServer::ControlServer(Handler handler) : handler_(std::move(handler)) {}

ControlServer::~ControlServer() {
    if (listen_) ::unlink(path_.c_str());
}

bool ControlServer::listen(const std::string& path, std::string* error) {
    auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    sockaddr_un addr{};
    if (!makeAddress(path, addr)) return fail("socket path too long: " + path);
    if (int live = connectTo(path); live >= 0) {
        ::close(live);
        return fail("another simulated tarvik already listens on " + path);
    }
    ::unlink(path.c_str());  // stale socket of a run that did not clean up
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.get() < 0) return fail(std::string("cannot create socket: ") + std::strerror(errno));
    // bind gives the socket the umask's mode; the folder is private, and the socket is made
    // private too before it listens.
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
        ::chmod(path.c_str(), 0600) != 0 || ::listen(fd.get(), 4) != 0)
        return fail("cannot listen on " + path + ": " + std::strerror(errno));
    UniqueFd watch(::epoll_create1(EPOLL_CLOEXEC));
    epoll_event event{EPOLLIN, {.fd = fd.get()}};
    if (!watch || ::epoll_ctl(watch.get(), EPOLL_CTL_ADD, fd.get(), &event) != 0)
        return fail(std::string("cannot watch the socket: ") + std::strerror(errno));
    listen_ = std::move(fd);
    watch_ = std::move(watch);
    path_ = path;
    return true;
}

void ControlServer::acceptPending() {
    for (;;) {
        UniqueFd client(::accept4(listen_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!client) return;                                           // none left, or the peer gave up
        if (peers_.size() >= kMaxPeers) peers_.erase(peers_.begin());  // the longest silent goes
        epoll_event event{EPOLLIN, {.fd = client.get()}};
        if (::epoll_ctl(watch_.get(), EPOLL_CTL_ADD, client.get(), &event) != 0) continue;
        peers_.push_back({std::move(client), {}, std::chrono::steady_clock::now()});
    }
}

bool ControlServer::readFrom(Peer& peer) {
    std::array<char, kMaxLine + 1> buffer{};
    for (;;) {
        const ssize_t n = ::recv(peer.fd.get(), buffer.data(), buffer.size(), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
        const std::string_view got(buffer.data(), static_cast<std::size_t>(n));
        const auto end = got.find('\n');
        peer.line.append(got.substr(0, end));
        if (peer.line.size() > kMaxLine) return true;
        if (n == 0 || end != std::string_view::npos) {
            answer(peer);
            return true;
        }
    }
}

void ControlServer::answer(Peer& peer) {
    std::string error;
    const std::optional<PressRequest> request = parsePressLine(peer.line, &error);
    if (request) handler_(request->eventCode, request->value);
    // The answer is one short line: it fits the socket's buffer and never waits.
    const std::string reply = request ? "ok\n" : "error " + error + "\n";
    ::send(peer.fd.get(), reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

void ControlServer::serviceOne() {
    std::array<epoll_event, kMaxPeers + 1> events{};
    const int ready = ::epoll_wait(watch_.get(), events.data(), static_cast<int>(events.size()), 0);
    for (int i = 0; i < ready; ++i)
        if (events[static_cast<std::size_t>(i)].data.fd == listen_.get()) acceptPending();
    const auto now = std::chrono::steady_clock::now();
    std::erase_if(peers_, [&](Peer& peer) { return readFrom(peer) || now - peer.since > kPeerPatience; });
}

}  // namespace tarvik::simulator
