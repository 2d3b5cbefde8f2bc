// Single-instance lock through flock(2).
#include "platform/linux/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include <optional>
#include <string_view>

#include "platform/linux/RuntimeFolder.h"

namespace tarvik::platform {

namespace {

std::optional<sockaddr_un> callAddress(const std::string& lock) {
    if (lock.empty()) return std::nullopt;
    const std::string path = lock + ".show";
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path) return std::nullopt;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return addr;
}

// The call a later start sends: "s", then the activation token it was given (may be empty).
// A token that would not fit one call is left out: the window still shows, only unfocused.
constexpr std::size_t kMaxCall = 512;

std::string callMessage(const std::string& activationToken) {
    return activationToken.size() < kMaxCall ? "s" + activationToken : std::string("s");
}

// The token of a call as received; empty for a bare "s" or anything else.
std::string tokenOfCall(std::string_view call) {
    if (call.empty() || call.front() != 's') return {};
    return std::string(call.substr(1));
}

}  // namespace

InstanceLock::~InstanceLock() {
    if (callFd_ >= 0) {
        ::close(callFd_);
        ::unlink(callPath_.c_str());  // before the lock goes, so no later holder's socket is removed
    }
    if (fd_ >= 0) ::close(fd_);
}

std::string InstanceLock::lockPath(const std::string& name, std::string* error) {
    const auto folder = runtimeFolder(error);
    return folder ? (*folder / name).string() : std::string();
}

std::string InstanceLock::resolvedPath(const std::string& name, std::string* error) const {
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    const auto folder = runtimeFolder(xdg ? xdg : "", runtimeParent_, ::getuid(), error);
    if (folder) return (*folder / name).string();
    if (fallback_.empty()) return {};
    return (fallback_ / ("." + name + ".lock")).string();
}

bool InstanceLock::acquire(const std::string& name) {
    if (fd_ >= 0) return true;
    std::string error;
    const std::string path = resolvedPath(name, &error);
    int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // A lock file we cannot open says nothing about another copy: run rather than refuse,
    // and say why a second copy may start too.
    if (fd < 0) {
        const std::string why = path.empty() ? error : "cannot open " + path + ": " + std::strerror(errno);
        std::cerr << "tarvik: cannot check for another running copy: " << why << '\n';
        return true;
    }
    if (!error.empty())
        std::cerr << "tarvik: " << error << "; the lock of the running copy is " << path << " instead\n";
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    listenForCalls(path);
    return true;
}

// Only the lock's holder gets here, so a socket file left by a copy that crashed is ours to
// replace. bind gives the socket the umask's mode: it is made 0600 before anyone is told of it.
void InstanceLock::listenForCalls(const std::string& lock) {
    const auto addr = callAddress(lock);
    if (!addr) return;
    const int sock = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (sock < 0) return;
    ::unlink(addr->sun_path);
    if (::bind(sock, reinterpret_cast<const sockaddr*>(&*addr), sizeof *addr) != 0 ||
        ::chmod(addr->sun_path, 0600) != 0) {
        ::unlink(addr->sun_path);
        ::close(sock);
        return;
    }
    callFd_ = sock;
    callPath_ = addr->sun_path;
}

bool InstanceLock::callOwner(const std::string& name, const std::string& activationToken) {
    return callAt(resolvedPath(name, nullptr), activationToken);
}

bool InstanceLock::callAt(const std::string& lock, const std::string& activationToken) const {
    const auto addr = callAddress(lock);
    if (!addr) return false;
    const int sock = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (sock < 0) return false;
    const std::string call = callMessage(activationToken);
    const bool sent =
        ::sendto(sock, call.data(), call.size(), MSG_NOSIGNAL | MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&*addr),
                 sizeof *addr) == static_cast<ssize_t>(call.size());
    ::close(sock);
    return sent;
}

bool InstanceLock::takeCalls() {
    bool called = false;
    char buffer[kMaxCall];
    for (ssize_t got; callFd_ >= 0 && (got = ::recv(callFd_, buffer, sizeof buffer, MSG_DONTWAIT)) >= 0;) {
        called = true;
        activationToken_ = tokenOfCall(std::string_view(buffer, static_cast<std::size_t>(got)));
    }
    return called;
}

}  // namespace tarvik::platform
