// Signals read from a descriptor rather than in a handler, so a wait for any takes them beside
// its other sources.
#pragma once

#include <initializer_list>

#include "base/UniqueFd.h"

namespace tarvik::platform {

// Blocks `which` (in this thread and every thread started later) and returns a descriptor that
// becomes readable when one of them arrives.
UniqueFd blockedSignalsFd(std::initializer_list<int> which);

}  // namespace tarvik::platform
