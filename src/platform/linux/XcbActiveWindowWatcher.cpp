// X11's active window through xcb: one PropertyChangeMask on the root window, so the program
// wakes only when the window manager moves the focus.
#include "platform/linux/XcbActiveWindowWatcher.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace tarvik::platform {
namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPtr<Reply> owned(Reply* reply) {
    return {reply, &std::free};
}

std::uint32_t atomNamed(xcb_connection_t* connection, const char* name) {
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    const auto reply = owned(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : 0;
}

// The window manager's list of the hints it keeps up to date (`supported`) holds `atom`.
bool supports(xcb_connection_t* connection, std::uint32_t root, std::uint32_t supported, std::uint32_t atom) {
    const auto cookie = xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096);
    const auto reply = owned(xcb_get_property_reply(connection, cookie, nullptr));
    if (!reply || reply->format != 32) return false;
    const auto* atoms = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i)
        if (atoms[i] == atom) return true;
    return false;
}

}  // namespace

XcbActiveWindowWatcher::XcbActiveWindowWatcher(const std::string& display) {
    if (!connect(display)) return;
    checkSupport();
    front_ = classOf(activeWindow());
}

XcbActiveWindowWatcher::~XcbActiveWindowWatcher() {
    if (connection_) xcb_disconnect(connection_);
}

bool XcbActiveWindowWatcher::connect(const std::string& display) {
    connection_ = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
    if (xcb_connection_has_error(connection_)) {
        reason_ = "the X server could not be reached (DISPLAY=" +
                  (display.empty() ? std::string(std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "") : display) + ")";
        return false;
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    activeAtom_ = atomNamed(connection_, "_NET_ACTIVE_WINDOW");
    supportedAtom_ = atomNamed(connection_, "_NET_SUPPORTED");
    // The root's properties are watched even before a window manager publishes its hints: one
    // that starts after this program (a login that starts both) is followed once it does.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
    return true;
}

void XcbActiveWindowWatcher::checkSupport() {
    supported_ = supports(connection_, root_, supportedAtom_, activeAtom_);
    reason_ = supported_ ? std::string()
                         : "the window manager does not tell which window is active (_NET_ACTIVE_WINDOW); a "
                           "window manager that follows the EWMH hints (KDE, Xfce, Openbox, i3, ...) does";
}

Waitable XcbActiveWindowWatcher::waitable() const {
    // A broken connection stays readable: it is no longer watched, so it cannot spin the loop.
    if (!connection_ || xcb_connection_has_error(connection_)) return kNoWaitable;
    return xcb_get_file_descriptor(connection_);
}

std::uint32_t XcbActiveWindowWatcher::activeWindow() {
    const auto cookie = xcb_get_property(connection_, 0, root_, activeAtom_, XCB_ATOM_WINDOW, 0, 1);
    const auto reply = owned(xcb_get_property_reply(connection_, cookie, nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) return 0;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

// WM_CLASS holds the instance name and the class name, each ended by a zero: the class names
// the program ("Firefox", "Steam") as desktop files and task bars know it.
std::string XcbActiveWindowWatcher::classOf(std::uint32_t window) {
    if (window == 0) return {};
    const auto cookie = xcb_get_property(connection_, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256);
    const auto reply = owned(xcb_get_property_reply(connection_, cookie, nullptr));
    if (!reply || reply->format != 8) return {};
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const std::string value(bytes, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    const std::size_t end = value.find('\0');
    if (end == std::string::npos) return {};
    const std::string rest = value.substr(end + 1);
    return rest.substr(0, rest.find('\0'));
}

// The replies it waits for may bring events along, which xcb keeps in its queue where the
// descriptor no longer shows them: the queue is read again until it stays empty.
std::string XcbActiveWindowWatcher::front() {
    if (!connection_ || xcb_connection_has_error(connection_)) return front_;
    for (;;) {
        bool changed = false, hints = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            if ((event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY) {
                const auto atom = reinterpret_cast<xcb_property_notify_event_t*>(event)->atom;
                changed = changed || atom == activeAtom_;
                hints = hints || atom == supportedAtom_;
            }
            std::free(event);
        }
        if (!changed && !hints) return front_;
        if (hints) checkSupport();
        front_ = supported_ ? classOf(activeWindow()) : std::string();
    }
}

}  // namespace tarvik::platform
