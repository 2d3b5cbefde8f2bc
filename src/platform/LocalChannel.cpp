// One request over the local channel, the same on every system.
#include "platform/LocalChannel.h"

namespace tarvik::platform {

RequestResult requestOverChannel(const std::string& address, std::string_view line, std::string* answer,
                                 std::chrono::milliseconds timeout) {
    ChannelClient client;
    if (!client.connect(address)) return RequestResult::NotListening;
    std::optional<std::string> got;
    if (!client.send(std::string(line) + "\n", timeout) || !(got = client.receiveLine(timeout)))
        return RequestResult::NoAnswer;
    if (answer) *answer = std::move(*got);
    return RequestResult::Answered;
}

}  // namespace tarvik::platform
