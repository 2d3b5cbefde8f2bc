// Single-instance lock through a named mutex; calls through a named event and shared memory.
#include "platform/win32/InstanceLock.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/WideText.h"

namespace tarvik::platform {
namespace {

// The call area: the length of the latest call, then its bytes. A token that would not fit
// is left out: the window still shows, only unfocused.
constexpr std::size_t kMaxCall = 512;
struct CallArea {
    std::uint32_t length;
    char call[kMaxCall];
};

std::wstring objectName(const std::string& name, const char* part) { return toWide("Local\\Tarvik-" + name + part); }

std::string callMessage(const std::string& activationToken) {
    return activationToken.size() < kMaxCall ? "s" + activationToken : std::string("s");
}

struct ViewDeleter {
    void operator()(void* view) const { ::UnmapViewOfFile(view); }
};
using MappedView = std::unique_ptr<CallArea, ViewDeleter>;

MappedView mapCallArea(HANDLE mapping) {
    return MappedView(static_cast<CallArea*>(::MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(CallArea))));
}

// Holds a named mutex for one scope; an abandoned one (a caller died while writing) is ours.
class MutexHold {
public:
    explicit MutexHold(HANDLE mutex) : mutex_(mutex) {
        const DWORD got = ::WaitForSingleObject(mutex, 1000);
        held_ = got == WAIT_OBJECT_0 || got == WAIT_ABANDONED;
    }
    ~MutexHold() {
        if (held_) ::ReleaseMutex(mutex_);
    }
    MutexHold(const MutexHold&) = delete;
    MutexHold& operator=(const MutexHold&) = delete;
    bool held() const { return held_; }

private:
    HANDLE mutex_;
    bool held_ = false;
};

}  // namespace

bool InstanceLock::acquire(const std::string& name) {
    if (lock_) return true;
    UniqueHandle lock(::CreateMutexW(nullptr, TRUE, objectName(name, "").c_str()));
    const DWORD error = ::GetLastError();
    if (lock && error == ERROR_ALREADY_EXISTS) return false;
    // A lock we cannot make says nothing about another copy: run rather than refuse.
    if (!lock) return error != ERROR_ACCESS_DENIED;  // denied: another user's copy holds the name
    lock_ = std::move(lock);
    // Calls are received only when all three objects exist; a caller needs all three too.
    UniqueHandle callLock(::CreateMutexW(nullptr, FALSE, objectName(name, "-call-lock").c_str()));
    UniqueHandle callArea(::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(CallArea),
                                               objectName(name, "-call").c_str()));
    UniqueHandle called(::CreateEventW(nullptr, TRUE, FALSE, objectName(name, "-called").c_str()));
    if (callLock && callArea && called) {
        callLock_ = std::move(callLock);
        callArea_ = std::move(callArea);
        called_ = std::move(called);
    }
    return true;
}

bool InstanceLock::callOwner(const std::string& name, const std::string& activationToken) {
    const UniqueHandle callLock(
        ::OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, objectName(name, "-call-lock").c_str()));
    const UniqueHandle callArea(::OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, objectName(name, "-call").c_str()));
    const UniqueHandle called(::OpenEventW(EVENT_MODIFY_STATE, FALSE, objectName(name, "-called").c_str()));
    if (!callLock || !callArea || !called) return false;
    const MappedView area = mapCallArea(callArea.get());
    if (!area) return false;
    const std::string call = callMessage(activationToken);
    {
        const MutexHold hold(callLock.get());
        if (!hold.held()) return false;
        std::memcpy(area->call, call.data(), call.size());
        area->length = static_cast<std::uint32_t>(call.size());
    }
    return ::SetEvent(called.get());
}

bool InstanceLock::takeCalls() {
    if (!called_ || ::WaitForSingleObject(called_.get(), 0) != WAIT_OBJECT_0) return false;
    const MappedView area = mapCallArea(callArea_.get());
    const MutexHold hold(callLock_.get());
    ::ResetEvent(called_.get());
    activationToken_.clear();
    if (area && hold.held()) {
        const std::size_t length = std::min<std::size_t>(area->length, kMaxCall);
        if (length > 0 && area->call[0] == 's') activationToken_.assign(area->call + 1, length - 1);
    }
    return true;
}

}  // namespace tarvik::platform
