// The program in front on X11: the root window's _NET_ACTIVE_WINDOW, followed by its
// PropertyNotify events, and the class of that window's WM_CLASS.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ActiveWindowWatcher.h"

struct xcb_connection_t;

namespace tarvik::platform {

class XcbActiveWindowWatcher : public ActiveWindowWatcher {
public:
    // Connects to `display` (empty: $DISPLAY); unavailable with the reason when that fails, and
    // while the window manager does not publish the active window (it is watched for).
    explicit XcbActiveWindowWatcher(const std::string& display = {});
    ~XcbActiveWindowWatcher() override;
    XcbActiveWindowWatcher(const XcbActiveWindowWatcher&) = delete;
    XcbActiveWindowWatcher& operator=(const XcbActiveWindowWatcher&) = delete;

    std::string unavailableReason() const override { return reason_; }
    Waitable waitable() const override;
    std::string front() override;

private:
    bool connect(const std::string& display);
    void checkSupport();
    std::uint32_t activeWindow();
    std::string classOf(std::uint32_t window);

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    std::uint32_t activeAtom_ = 0;
    std::uint32_t supportedAtom_ = 0;
    bool supported_ = false;
    std::string reason_;
    std::string front_;
};

}  // namespace tarvik::platform
