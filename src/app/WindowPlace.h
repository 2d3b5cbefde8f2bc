// The window's place on the screen kept across a hide: an X11 window manager places a window
// that is mapped anew as it places a new one, unless the window asks for its own place.
#pragma once

#include <QPoint>
#include <QWidget>

#include <optional>

namespace tarvik {

class WindowPlace {
public:
    // Before the window hides: where it stands now.
    void remember(const QWidget& window);
    // Before it shows again: asks for that place, on X11 only (Windows keeps it by itself; on
    // Wayland the compositor alone places windows), and only while a screen still shows it.
    void restore(QWidget& window) const;

private:
    std::optional<QPoint> place_;
};

}  // namespace tarvik
