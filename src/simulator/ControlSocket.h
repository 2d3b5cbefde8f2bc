// The control socket of `tarvik --simulate`: `tarvikctl press ...` asks the running program's
// simulated mouse to send one event report. One request line, one answer line per connection.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "device/NoticeCode.h"
#include "platform/LocalChannel.h"

namespace tarvik::simulator {

// Request: "press <kind> <value>\n", or "press unplug\n" / "press plug\n" that pull the mouse out
// and plug it back in; answer: "ok\n" or "error <reason>\n".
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
    int value = 0;             // the report's value byte, 0-255
    std::optional<bool> plug;  // set for "press plug" (true) and "press unplug" (false): no event
};
// Parses one request line (without or with its newline); nullopt and a reason when malformed.
std::optional<PressRequest> parsePressLine(std::string_view line, std::string* error);

// The channel's address for this user (platform::localChannelAddress of "tarvik-sim": on
// Linux "<runtime folder>/tarvik-sim.sock"); empty, with the reason in *error, when there is
// no safe place for it.
std::string controlSocketPath(std::string* error = nullptr);

// Client side, used by tarvikctl: sends one press to the running program and waits for its
// answer. On failure returns false with a reason the user can act on in *error.
bool sendPress(std::string_view kind, int value, std::string* error);
// Client side of "press unplug" (plugged false) and "press plug".
bool sendPlugChange(bool plugged, std::string* error);

// Server side, used by the windowed program: a listening channel whose Waitable the caller
// watches (no polling); serviceOne() is called when it becomes ready. Nothing in it waits for
// a peer: connections are read as their bytes arrive, and one that stays silent is dropped
// after a second, so it never stalls the thread that services it.
class ControlServer {
public:
    using Handler = std::function<void(int eventCode, int value)>;
    using PlugHandler = std::function<void(bool plugged)>;

    // Without `plug`, "press unplug" and "press plug" are answered with an error.
    explicit ControlServer(Handler handler, PlugHandler plug = {});
    ControlServer(const ControlServer&) = delete;
    ControlServer& operator=(const ControlServer&) = delete;

    // Listens on `address` (default controlSocketPath()), reachable by this user alone (on
    // Linux a socket of mode 0600 whatever the umask). A stale socket left by a crashed run is
    // replaced; a live one belongs to another simulated run and is left alone.
    bool listen(const std::string& address, std::string* error);
    // Ready when a peer connects or sends.
    platform::Waitable waitable() const { return channel_.waitable(); }
    // Accepts the pending connections and reads what the peers sent, without waiting; each
    // whole request line runs the handler and is answered.
    void serviceOne();

private:
    Handler handler_;
    PlugHandler plug_;
    platform::ChannelServer channel_;
};

}  // namespace tarvik::simulator
