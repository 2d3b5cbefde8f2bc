// The press requests between tarvikctl and a simulated `tarvik`, over the user's local channel.
#include "simulator/ControlSocket.h"

#include <charconv>

namespace tarvik::simulator {
namespace {

std::string_view nextWord(std::string_view& rest) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    std::size_t end = rest.find(' ');
    std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    return word;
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

std::string controlSocketPath(std::string* error) { return platform::localChannelAddress("tarvik-sim", error); }

bool sendPress(std::string_view kind, int value, std::string* error) {
    auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    std::string request = "press " + std::string(kind) + " " + std::to_string(value);
    if (!parsePressLine(request, error)) return false;
    const std::string address = controlSocketPath(error);
    if (address.empty()) return false;
    std::string answer;
    switch (platform::requestOverChannel(address, request, &answer)) {
    case platform::RequestResult::NotListening:
        return fail("no simulated tarvik is listening on " + address +
                    " (start tarvik --simulate or tarvikctl emulate)");
    case platform::RequestResult::NoAnswer: return fail("the running tarvik did not answer on " + address);
    case platform::RequestResult::Answered: break;
    }
    if (answer == "ok") return true;
    return fail(answer.rfind("error ", 0) == 0 ? answer.substr(6) : answer);
}

ControlServer::ControlServer(Handler handler) : handler_(std::move(handler)) {}

bool ControlServer::listen(const std::string& address, std::string* error) {
    switch (channel_.listen(address, error)) {
    case platform::ListenResult::Listening: return true;
    case platform::ListenResult::Taken:
        if (error) *error = "another simulated tarvik already listens on " + address;
        return false;
    case platform::ListenResult::Failed: break;
    }
    return false;
}

void ControlServer::serviceOne() {
    channel_.service([this](std::string_view line) -> std::string {
        std::string error;
        const std::optional<PressRequest> request = parsePressLine(line, &error);
        if (!request) return "error " + error;
        handler_(request->eventCode, request->value);
        return "ok";
    });
}

}  // namespace tarvik::simulator
