// A place set before show() is the program's own choice, which Qt passes to the window manager
// as the window's requested position (USPosition).
#include "app/WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace tarvik {
namespace {

bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

}  // namespace

void WindowPlace::remember(const QWidget& window) {
    if (window.isVisible() && !(window.windowState() & Qt::WindowMinimized)) place_ = window.pos();
}

void WindowPlace::restore(QWidget& window) const {
    if (!place_ || !onX11()) return;
    // A screen unplugged meanwhile: the window manager places the window on one that is there.
    const QRect kept(*place_, window.size());
    if (!QGuiApplication::screenAt(kept.center())) return;
    window.move(*place_);
    // A move to the place Qt already holds changes nothing, and nothing would then tell the window
    // manager the place is ours: the window's own setPosition marks it as the program's choice.
    if (QWindow* handle = window.windowHandle()) handle->setPosition(*place_);
}

}  // namespace tarvik
