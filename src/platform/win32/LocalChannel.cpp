// The local channel as a named pipe "\\.\pipe\<name>-<user's SID>" whose DACL admits this user
// alone (remote clients are refused), served with overlapped I/O: the pending connect and every
// peer's read and answer signal one manual-reset event, the server's Waitable.
#include "platform/LocalChannel.h"

#include <windows.h>
// After windows.h:
#include <aclapi.h>
#include <sddl.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "base/WideText.h"
#include "platform/win32/UniqueHandle.h"

namespace tarvik::platform {
namespace {

constexpr DWORD kPipeBuffer = 512;
constexpr std::size_t kMaxAnswer = 256;
constexpr std::size_t kBacklog = 4;

std::string lastErrorText(const char* what) {
    return std::string(what) + " (error " + std::to_string(::GetLastError()) + ")";
}

// The SID of the user this process runs as, as its token holds it.
std::optional<std::vector<BYTE>> userToken() {
    HANDLE raw = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &raw)) return std::nullopt;
    const UniqueHandle token(raw);
    DWORD size = 0;
    ::GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    if (size == 0 || !::GetTokenInformation(token.get(), TokenUser, buffer.data(), size, &size)) return std::nullopt;
    return buffer;
}

PSID sidOf(std::vector<BYTE>& tokenUser) { return reinterpret_cast<TOKEN_USER*>(tokenUser.data())->User.Sid; }

std::optional<std::string> userSidText() {
    auto token = userToken();
    char* text = nullptr;
    if (!token || !::ConvertSidToStringSidA(sidOf(*token), &text)) return std::nullopt;
    std::string sid(text);
    ::LocalFree(text);
    return sid;
}

// True when the pipe's owner is this user, as the server sets it: a pipe of the same name made
// by someone else beforehand is not talked to.
bool ownedByThisUser(HANDLE pipe) {
    auto token = userToken();
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!token || ::GetSecurityInfo(pipe, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                                    nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    const bool same = owner && ::EqualSid(owner, sidOf(*token)) != 0;
    ::LocalFree(descriptor);
    return same;
}

// True when a server listens on `name`: an instance is free, or all are busy for now.
bool pipeExists(const std::wstring& name) {
    return ::WaitNamedPipeW(name.c_str(), 1) || ::GetLastError() == ERROR_SEM_TIMEOUT;
}

// Waits for an overlapped operation that was cancelled or is about to complete, so that its
// OVERLAPPED and buffer may go. The event may be shared, so completion itself is what counts.
void settle(HANDLE handle, OVERLAPPED& ov) {
    if (HasOverlappedIoCompleted(&ov)) return;
    ::CancelIoEx(handle, &ov);
    for (int i = 0; i < 1000 && !HasOverlappedIoCompleted(&ov); ++i) ::Sleep(1);
}

// One instance of the pipe: first waiting for a peer, then that peer's connection.
struct Pipe {
    UniqueHandle handle;
    OVERLAPPED io{};     // the connect, then the reads
    OVERLAPPED reply{};  // the answer's write
    bool busy = false;   // `io` is in flight
    bool connected = false;
    bool replying = false;
    bool answered = false;
    std::array<char, 128> buffer{};
    std::string line;
    std::string answerText;
    std::chrono::steady_clock::time_point since = std::chrono::steady_clock::now();

    explicit Pipe(HANDLE h, HANDLE ready) : handle(h) {
        io.hEvent = ready;
        reply.hEvent = ready;
    }
    ~Pipe() {
        if (!handle) return;
        if (busy) settle(handle.get(), io);
        if (replying) settle(handle.get(), reply);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
};

}  // namespace

std::string localChannelAddress(std::string_view name, std::string* error) {
    const auto sid = userSidText();
    if (!sid) {
        if (error) *error = lastErrorText("cannot read this user's identity for the local channel");
        return {};
    }
    return "\\\\.\\pipe\\" + std::string(name) + "-" + *sid;
}

struct ChannelServer::State {
    UniqueHandle ready{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::wstring name;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    std::vector<std::unique_ptr<Pipe>> waiting;  // instances the next peers connect to
    std::vector<std::unique_ptr<Pipe>> peers;

    ~State() {
        peers.clear();
        waiting.clear();
        if (descriptor) ::LocalFree(descriptor);
    }

    // A new instance, listening for its peer. The first one fails while another server has
    // the name.
    bool openInstance(bool first) {
        SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
        const DWORD mode = PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0);
        HANDLE h = ::CreateNamedPipeW(name.c_str(), mode,
                                      PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
                                      PIPE_UNLIMITED_INSTANCES, kPipeBuffer, kPipeBuffer, 0, &attributes);
        if (h == INVALID_HANDLE_VALUE) return false;
        auto pipe = std::make_unique<Pipe>(h, ready.get());
        if (::ConnectNamedPipe(h, &pipe->io)) {
            pipe->connected = true;
        } else if (::GetLastError() == ERROR_IO_PENDING) {
            pipe->busy = true;
        } else if (::GetLastError() == ERROR_PIPE_CONNECTED) {
            pipe->connected = true;  // the peer came between the create and the connect
        } else {
            return false;
        }
        if (pipe->connected) ::SetEvent(ready.get());
        waiting.push_back(std::move(pipe));
        return true;
    }

    // The waiting instance `pipe` has its peer when its connect completed.
    static bool hasPeer(Pipe& pipe) {
        if (pipe.busy && HasOverlappedIoCompleted(&pipe.io)) {
            pipe.busy = false;
            DWORD n = 0;
            pipe.connected = ::GetOverlappedResult(pipe.handle.get(), &pipe.io, &n, FALSE) != 0;
        }
        return pipe.connected;
    }
};

ChannelServer::ChannelServer(ChannelLimits limits) : limits_(limits), state_(std::make_unique<State>()) {}
ChannelServer::~ChannelServer() = default;

ListenResult ChannelServer::listen(const std::string& address, std::string* error) {
    auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        return ListenResult::Failed;
    };
    State& s = *state_;
    const auto sid = userSidText();
    if (!s.ready || !sid) return fail(lastErrorText("cannot prepare the local channel"));
    // Owned by this user (also when elevated, where objects would belong to Administrators),
    // with a protected DACL: generic all for this user, nobody else.
    const std::wstring sddl = toWide("O:" + *sid + "D:P(A;;GA;;;" + *sid + ")");
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &s.descriptor, nullptr))
        return fail(lastErrorText("cannot make the local channel private"));
    s.name = toWide(address);
    // A live server keeps one instance waiting. The first instance's flag catches the race of
    // two starting at once (where the system enforces it: wine does not).
    if (pipeExists(s.name)) {
        if (error) *error = "another program already listens on " + address;
        return ListenResult::Taken;
    }
    if (!s.openInstance(/*first=*/true)) {
        const DWORD why = ::GetLastError();
        if (why == ERROR_ACCESS_DENIED || why == ERROR_PIPE_BUSY) {
            if (error) *error = "another program already listens on " + address;
            return ListenResult::Taken;
        }
        return fail(lastErrorText(("cannot listen on " + address).c_str()));
    }
    // As a socket's backlog: a few peers may connect at once before the server looks.
    for (std::size_t i = 1; i < kBacklog; ++i) s.openInstance(/*first=*/false);
    return ListenResult::Listening;
}

Waitable ChannelServer::waitable() const {
    return state_->waiting.empty() && state_->peers.empty() ? kNoWaitable : state_->ready.get();
}

namespace {

// Starts the next read of `peer`; false when the peer is gone.
bool startRead(Pipe& peer) {
    if (::ReadFile(peer.handle.get(), peer.buffer.data(), static_cast<DWORD>(peer.buffer.size()), nullptr, &peer.io) ||
        ::GetLastError() == ERROR_IO_PENDING) {
        peer.busy = true;
        return true;
    }
    return false;
}

void sendAnswer(Pipe& peer, const ChannelServer::Answer& answer) {
    peer.answered = true;
    peer.answerText = answer(peer.line) + "\n";
    // The answer is one short line: it fits the pipe's buffer and never waits.
    if (::WriteFile(peer.handle.get(), peer.answerText.data(), static_cast<DWORD>(peer.answerText.size()), nullptr,
                    &peer.reply) ||
        ::GetLastError() == ERROR_IO_PENDING)
        peer.replying = true;
}

// Takes what `peer` sent so far; true when it is done with (gone, overlong, or a request line
// answered and the peer closed since).
bool readFrom(Pipe& peer, const ChannelServer::Answer& answer, std::size_t maxLine) {
    while (peer.busy && HasOverlappedIoCompleted(&peer.io)) {
        peer.busy = false;
        DWORD n = 0;
        const bool ok = ::GetOverlappedResult(peer.handle.get(), &peer.io, &n, FALSE);
        if (!ok || n == 0) {
            // The peer closed: a line without its newline is still a request.
            if (!peer.answered) answer(peer.line);
            return true;
        }
        if (peer.answered) {
            if (!startRead(peer)) return true;
            continue;
        }
        const std::string_view got(peer.buffer.data(), n);
        const auto end = got.find('\n');
        peer.line.append(got.substr(0, end));
        if (peer.line.size() > maxLine) return true;
        if (end != std::string_view::npos) sendAnswer(peer, answer);
        // Read on: the peer closes once it has the answer, and that close ends it here.
        if (!startRead(peer)) return true;
    }
    if (peer.replying && HasOverlappedIoCompleted(&peer.reply)) peer.replying = false;
    return false;
}

}  // namespace

void ChannelServer::service(const Answer& answer) {
    State& s = *state_;
    if (s.waiting.empty() && s.peers.empty()) return;
    // Reset first: whatever completes from here on sets it again for the next round.
    ::ResetEvent(s.ready.get());
    std::size_t taken = 0;
    for (auto& pipe : s.waiting) {
        if (!State::hasPeer(*pipe)) {
            if (!pipe->busy) {  // its connect failed: replaced below
                pipe.reset();
                ++taken;
            }
            continue;
        }
        std::unique_ptr<Pipe> peer = std::move(pipe);
        ++taken;
        peer->since = std::chrono::steady_clock::now();
        if (!startRead(*peer)) continue;
        if (s.peers.size() >= limits_.maxPeers) s.peers.erase(s.peers.begin());  // the longest silent goes
        s.peers.push_back(std::move(peer));
    }
    std::erase(s.waiting, nullptr);
    for (std::size_t i = 0; i < taken; ++i) s.openInstance(/*first=*/false);
    const auto now = std::chrono::steady_clock::now();
    std::erase_if(s.peers, [&](const std::unique_ptr<Pipe>& peer) {
        return readFrom(*peer, answer, limits_.maxLine) || now - peer->since > limits_.patience;
    });
    // Peers whose operations completed while they were looked at are found on the next round.
    if (std::any_of(s.peers.begin(), s.peers.end(),
                    [](const std::unique_ptr<Pipe>& p) { return p->busy && HasOverlappedIoCompleted(&p->io); }))
        ::SetEvent(s.ready.get());
}

struct ChannelClient::State {
    UniqueHandle pipe;
    UniqueHandle done{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};

    // One overlapped transfer within `timeout`; false when it failed or timed out.
    bool transfer(bool write, char* data, DWORD size, DWORD& n, std::chrono::milliseconds timeout) {
        OVERLAPPED io{};
        io.hEvent = done.get();
        ::ResetEvent(done.get());
        const BOOL started = write ? ::WriteFile(pipe.get(), data, size, nullptr, &io)
                                   : ::ReadFile(pipe.get(), data, size, nullptr, &io);
        if (!started && ::GetLastError() != ERROR_IO_PENDING) return false;
        if (::WaitForSingleObject(done.get(), static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0)
            ::CancelIoEx(pipe.get(), &io);
        return ::GetOverlappedResult(pipe.get(), &io, &n, TRUE) != 0;
    }
};

ChannelClient::ChannelClient() : state_(std::make_unique<State>()) {}
ChannelClient::~ChannelClient() = default;

bool ChannelClient::connect(const std::string& address) {
    const std::wstring name = toWide(address);
    for (int attempt = 0; attempt < 2 && !state_->pipe; ++attempt) {
        state_->pipe = UniqueHandle(::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                                  FILE_FLAG_OVERLAPPED, nullptr));
        // Every instance is taken for a moment: wait for the server's next one.
        if (!state_->pipe && (::GetLastError() != ERROR_PIPE_BUSY || !::WaitNamedPipeW(name.c_str(), 1000))) break;
    }
    if (state_->pipe && !ownedByThisUser(state_->pipe.get())) state_->pipe = UniqueHandle();
    return bool(state_->pipe) && bool(state_->done);
}

bool ChannelClient::send(std::string_view text, std::chrono::milliseconds timeout) {
    std::string data(text);
    DWORD n = 0;
    return state_->pipe && state_->transfer(true, data.data(), static_cast<DWORD>(data.size()), n, timeout) &&
           n == data.size();
}

std::optional<std::string> ChannelClient::receiveLine(std::chrono::milliseconds timeout) {
    if (!state_->pipe) return std::nullopt;
    std::string line;
    std::array<char, 64> buffer{};
    for (;;) {
        DWORD n = 0;
        if (!state_->transfer(false, buffer.data(), static_cast<DWORD>(buffer.size()), n, timeout)) {
            const DWORD why = ::GetLastError();
            if (why != ERROR_BROKEN_PIPE && why != ERROR_PIPE_NOT_CONNECTED) return std::nullopt;
            return line;  // the server closed: what came is the line
        }
        const std::string_view chunk(buffer.data(), n);
        const auto end = chunk.find('\n');
        line.append(chunk.substr(0, end));
        if (line.size() > kMaxAnswer) return std::nullopt;
        if (end != std::string_view::npos) return line;
    }
}

}  // namespace tarvik::platform
