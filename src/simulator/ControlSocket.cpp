// The press requests between tarvikctl and a simulated `tarvik`, over the user's local channel.
#include "simulator/ControlSocket.h"

#include <charconv>

namespace tarvik::simulator {
namespace {

// Skips leading spaces, then returns the run of characters up to the next space or the end, and
// advances rest past that run. The space after the run stays in rest for the next call to skip.
// Example: rest "  dpi 3" gives "dpi" and leaves " 3". Once only spaces remain, it returns an
// empty view.
std::string_view nextWord(std::string_view& rest) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    std::size_t end = rest.find(' ');
    std::string_view word = rest.substr(0, end);
    // With no space left, end is npos and the word took everything, so rest is emptied outright
    // rather than asked to drop npos characters.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    return word;
}

}  // namespace

// Exact, case-sensitive match against kPressKinds in table order, so "DPI" gives nullopt.
std::optional<int> pressEventCode(std::string_view kind) {
    for (const PressKind& row : kPressKinds)
        if (row.name == kind) return row.eventCode;
    return std::nullopt;
}

std::optional<PressRequest> parsePressLine(std::string_view line, std::string* error) {
    auto fail = [&](std::string reason) -> std::optional<PressRequest> {
        // The reason is stored only when the caller passed somewhere to put it; the result is
        // nullopt either way.
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    // Only one trailing newline is dropped, so a line read with its terminator parses the same as
    // one without.
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    std::string_view rest = line;
    // Words are split on spaces only: leading and repeated spaces are fine, while a tab stays
    // inside a word.
    if (nextWord(rest) != "press") return fail("expected \"press <kind> <value>\"");
    std::string_view kind = nextWord(rest);
    // Plug changes take no value: the flag is true for "plug" and false for "unplug", and
    // eventCode and value stay 0.
    if (kind == "unplug" || kind == "plug") {
        if (!nextWord(rest).empty()) return fail("unexpected text after \"" + std::string(kind) + "\"");
        return PressRequest{0, 0, kind == "plug"};
    }
    std::optional<int> code = pressEventCode(kind);
    if (!code) return fail("unknown kind \"" + std::string(kind) + "\" (dpi, rate, matrix, macro, unplug or plug)");
    std::string_view number = nextWord(rest);
    int value = -1;
    // Parsing into int lets a sign through, so a range check has to follow. "-1" parses and fails
    // value < 0, "300" fails > 255, "12x" leaves end short of the view's end, and an empty word is
    // rejected outright.
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (number.empty() || ec != std::errc() || end != number.data() + number.size() || value < 0 || value > 255)
        return fail("value \"" + std::string(number) + "\" is not a number from 0 to 255");
    // A fourth word rejects the line, so "press dpi 3 4" fails.
    if (!nextWord(rest).empty()) return fail("unexpected text after the value");
    return PressRequest{*code, value, std::nullopt};
}

std::string controlSocketPath(std::string* error) { return platform::localChannelAddress("tarvik-sim", error); }

namespace {

// Sends one request line to the running program and waits for its answer.
bool request(const std::string& line, std::string* error) {
    auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    // The line is checked locally first, so a malformed press is reported with parsePressLine's
    // reason and nothing is sent.
    if (!parsePressLine(line, error)) return false;
    const std::string address = controlSocketPath(error);
    // An empty address means controlSocketPath has already written its reason into error.
    if (address.empty()) return false;
    std::string answer;
    switch (platform::requestOverChannel(address, line, &answer)) {
    case platform::RequestResult::NotListening:
        return fail("no simulated tarvik is listening on " + address +
                    " (start tarvik --simulate or tarvikctl emulate)");
    case platform::RequestResult::NoAnswer: return fail("the running tarvik did not answer on " + address);
    case platform::RequestResult::Answered: break;
    }
    if (answer == "ok") return true;
    // An answer starting with "error " (six characters, tested as a prefix by rfind at 0) is
    // reduced to its reason. Any other answer that is not "ok" is passed on whole.
    return fail(answer.rfind("error ", 0) == 0 ? answer.substr(6) : answer);
}

}  // namespace

bool sendPress(std::string_view kind, int value, std::string* error) {
    // The value is not range-checked here: request runs parsePressLine, which rejects anything
    // outside 0 to 255.
    return request("press " + std::string(kind) + " " + std::to_string(value), error);
}

bool sendPlugChange(bool plugged, std::string* error) {
    return request(plugged ? "press plug" : "press unplug", error);
}

ControlServer::ControlServer(Handler handler, PlugHandler plug)
    : handler_(std::move(handler)), plug_(std::move(plug)) {}

bool ControlServer::listen(const std::string& address, std::string* error) {
    switch (channel_.listen(address, error)) {
    case platform::ListenResult::Listening: return true;
    case platform::ListenResult::Taken:
        if (error) *error = "another simulated tarvik already listens on " + address;
        return false;
    // For Failed, error keeps whatever channel_.listen wrote into it.
    case platform::ListenResult::Failed: break;
    }
    return false;
}

void ControlServer::serviceOne() {
    // Runs once per whole request line, and the returned text is that line's answer. A malformed
    // line is answered "error <reason>", and a press with no plug flag goes to handler_ as an
    // event.
    channel_.service([this](std::string_view line) -> std::string {
        std::string error;
        const std::optional<PressRequest> request = parsePressLine(line, &error);
        if (!request) return "error " + error;
        if (!request->plug) {
            handler_(request->eventCode, request->value);
            return "ok";
        }
        // Without a PlugHandler, plug and unplug lines are refused here, and neither handler runs.
        if (!plug_) return "error this mouse cannot be pulled out from here";
        plug_(*request->plug);
        return "ok";
    });
}

}  // namespace tarvik::simulator
