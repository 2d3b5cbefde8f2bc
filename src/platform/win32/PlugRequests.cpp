// Windows sends no unplug or plug-in requests to a process: the watch never gets ready.
#include "platform/PlugRequests.h"

namespace tarvik::platform {

struct PlugRequests::State {};

PlugRequests::PlugRequests() : state_(std::make_unique<State>()) {}
PlugRequests::~PlugRequests() = default;

Waitable PlugRequests::waitable() const { return kNoWaitable; }

std::optional<PlugRequest> PlugRequests::take() { return std::nullopt; }

}  // namespace tarvik::platform
