// The control socket of `tarvik --simulate`: `tarvikctl press ...` asks the running program's
// simulated mouse to send one event report. One request line, one answer line per connection.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/UniqueFd.h"

#include "device/NoticeCode.h"

namespace tarvik::simulator {

// Request: "press <kind> <value>\n"; answer: "ok\n" or "error <reason>\n".
// The kinds name the event codes of the mouse's event report, which are its notice codes.
struct PressKind {
    std::string_view name;
    int eventCode;
};
inline constexpr PressKind kPressKinds[] = {
    {"rate", noticeNumber(NoticeCode::ReportRate)},
    {"dpi", noticeNumber(NoticeCode::DpiStage)},
    {"matrix", noticeNumber(NoticeCode::KeyMatrix)},
    {"macro", noticeNumber(NoticeCode::MacroKey)},
};

// Event code of a press kind ("dpi" -> 7); nullopt for an unknown kind.
std::optional<int> pressEventCode(std::string_view kind);

struct PressRequest {
    int eventCode = 0;
    int value = 0;  // the report's value byte, 0-255
};
// Parses one request line (without or with its newline); nullopt and a reason when malformed.
std::optional<PressRequest> parsePressLine(std::string_view line, std::string* error);

// "<runtime folder>/tarvik-sim.sock" (see platform::runtimeFolder); empty, with the reason in
// *error, when no safe runtime folder exists.
std::string controlSocketPath(std::string* error = nullptr);

// Client side, used by tarvikctl: sends one press to the running program and waits for its
// answer. On failure returns false with a reason the user can act on in *error.
bool sendPress(std::string_view kind, int value, std::string* error);

// Server side, used by the windowed program: a listening socket whose descriptor the caller
// watches (no polling); serviceOne() is called when it becomes readable. Nothing in it waits
// for a peer: connections are read as their bytes arrive, and one that stays silent is
// dropped after a second, so it never stalls the thread that services it.
class ControlServer {
public:
    using Handler = std::function<void(int eventCode, int value)>;

    explicit ControlServer(Handler handler);
    ~ControlServer();
    ControlServer(const ControlServer&) = delete;
    ControlServer& operator=(const ControlServer&) = delete;

    // Binds `path` (default controlSocketPath()) with mode 0600 whatever the umask. A stale
    // socket left by a crashed run is replaced; a live one belongs to another simulated run
    // and is left alone.
    bool listen(const std::string& path, std::string* error);
    // Readable when a peer connects or sends (an epoll descriptor over the socket and its peers).
    int fd() const { return watch_.get(); }
    // Accepts the pending connections and reads what the peers sent, without waiting; each
    // whole request line runs the handler and is answered.
    void serviceOne();

private:
    struct Peer {
        UniqueFd fd;
        std::string line;
        std::chrono::steady_clock::time_point since;
    };
    void acceptPending();
    // Reads what `peer` sent; true when it is done with (answered, gone or overlong).
    bool readFrom(Peer& peer);
    void answer(Peer& peer);

    Handler handler_;
    UniqueFd listen_;
    UniqueFd watch_;
    std::vector<Peer> peers_;
    std::string path_;
};

}  // namespace tarvik::simulator
