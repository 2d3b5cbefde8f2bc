// Waiting on HANDLEs with WaitForMultipleObjects: ready means signalled.
#include "platform/Waitable.h"

#include <windows.h>

#include <vector>

namespace tarvik::platform {

std::optional<std::size_t> waitForAny(std::span<const Waitable> sources,
                                      std::optional<std::chrono::milliseconds> timeout) {
    // WaitForMultipleObjects takes no null handles: the absent sources are left out and the
    // index mapped back.
    std::vector<HANDLE> handles;
    std::vector<std::size_t> index;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (sources[i] == kNoWaitable) continue;
        handles.push_back(sources[i]);
        index.push_back(i);
    }
    const DWORD limit = timeout ? static_cast<DWORD>(timeout->count()) : INFINITE;
    if (handles.empty()) {
        ::Sleep(limit);
        return std::nullopt;
    }
    const DWORD result = ::WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE, limit);
    if (result >= WAIT_OBJECT_0 && result < WAIT_OBJECT_0 + handles.size()) return index[result - WAIT_OBJECT_0];
    if (result >= WAIT_ABANDONED_0 && result < WAIT_ABANDONED_0 + handles.size())
        return index[result - WAIT_ABANDONED_0];
    return std::nullopt;
}

bool isReady(Waitable source) { return source != kNoWaitable && ::WaitForSingleObject(source, 0) == WAIT_OBJECT_0; }

}  // namespace tarvik::platform
