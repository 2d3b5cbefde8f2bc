// Application-wide key capture: sees every key press and release of the program before the
// focused widget does, names the physical key and hands it to a listener that may swallow it.
#pragma once

#include <QObject>

#include <functional>

#include "ui/KeyStroke.h"

class QKeyEvent;

namespace tarvik::ui {

// The name a key event carries, from its native scan code.
KeyStroke keyStrokeOf(const QKeyEvent& event);

// Lives as long as its owner listens (a capture dialog while open, the macro recorder while
// recording), like a keyboard hook installed for that time. The listener returns true to
// swallow the event, so it never reaches its widget.
class KeyCapture : public QObject {
public:
    using Listener = std::function<bool(const KeyStroke&)>;
    explicit KeyCapture(Listener listener);
    ~KeyCapture() override;
    KeyCapture(const KeyCapture&) = delete;
    KeyCapture& operator=(const KeyCapture&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Listener listener_;
};

// When a capture dialog's capture takes keys. A dialog the pointer opened captures every key
// while its target has the focus, like a keyboard hook. A dialog opened from the keyboard needs
// Tab, Enter and Esc to move and close, and still lets the user capture them: Space arms the
// capture, which then takes every key (its own Space release excepted) until all keys pressed
// since are released again.
class CaptureArming {
public:
    explicit CaptureArming(bool always) : always_(always) {}
    bool always() const { return always_; }
    bool armed() const { return always_ || state_ != State::Off; }
    // Space pressed on the target: the keys after its release are captured.
    void arm() { state_ = State::WaitingForSpaceRelease; }
    // The click that opened the dialog: the next key pressed is captured, and once it and the
    // keys held with it are released, Tab, Enter and Esc work the dialog again.
    void armNow() { state_ = State::On; }
    // Whether the capture takes this key event; follows the keys held down.
    bool takes(const KeyStroke& stroke);

private:
    enum class State { Off, WaitingForSpaceRelease, On };
    bool always_;
    State state_ = State::Off;
    int held_ = 0;
};

}  // namespace tarvik::ui
