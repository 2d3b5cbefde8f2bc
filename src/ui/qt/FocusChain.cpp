// Focus order, keys and focus ring of the owner-drawn controls.
#include "ui/qt/FocusChain.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>

#include "ui/qt/ControlAccessible.h"

namespace tarvik::ui {
namespace {

constexpr int kRingGap = 2;    // between the control's edge and the ring
constexpr int kRingWidth = 2;  // the ring in the skin's text color, edged in black on both sides
constexpr int kPageStep = 3;   // Page Up / Page Down move a slider this far

}  // namespace

void FocusChain::setRows(std::vector<ControlRow> rows) {
    const QRect before = ringArea();
    // The focus follows its row's id: a row put before it does not move it to another control.
    const QString id = focused_ >= 0 && focused_ < static_cast<int>(rows_.size())
                           ? rows_[static_cast<std::size_t>(focused_)].id
                           : QString();
    std::swap(rows_, rows);
    announceTextChanges(rows);
    if (!id.isEmpty()) {
        const auto same = std::find_if(rows_.begin(), rows_.end(), [&](const ControlRow& r) { return r.id == id; });
        focused_ = same == rows_.end() ? -1 : static_cast<int>(same - rows_.begin());
    }
    if (focused_ >= static_cast<int>(rows_.size())) focused_ = -1;
    repaintRing(before);
    repaintRing(ringArea());
}

// The window's own focus widget, active or not: a dialog over the window leaves its focus
// where it was, and the ring stays to show where the keys will go.
std::optional<int> FocusChain::focused() const {
    const QWidget* widget = host_.focusWidget();
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].widget && rows_[i].widget == widget) return static_cast<int>(i);
    if (focused_ >= 0 && widget == &host_) return focused_;
    return std::nullopt;
}

bool FocusChain::tab(bool forward) {
    const int count = static_cast<int>(rows_.size());
    if (count == 0) return false;
    const int from = focused().value_or(forward ? -1 : count);
    for (int step = 1; step <= count; ++step) {
        const int row = ((from + (forward ? step : -step)) % count + count) % count;
        if (rows_[static_cast<std::size_t>(row)].disabled) continue;
        focusRow(row);
        return true;
    }
    return false;
}

void FocusChain::focusRow(int row, bool fromKeyboard) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    const QRect before = ringArea();
    focused_ = row;
    ringShown_ = fromKeyboard;
    const ControlRow& r = rows_[static_cast<std::size_t>(row)];
    const Qt::FocusReason reason = fromKeyboard ? Qt::TabFocusReason : Qt::OtherFocusReason;
    if (r.widget) r.widget->setFocus(reason);
    else host_.setFocus(reason);
    repaintRing(before);
    repaintRing(ringArea());
    if (!r.widget) announceFocus();  // a widget announces its own focus
}

std::optional<int> FocusChain::neighbourInGroup(int row, int step) const {
    const int group = rows_[static_cast<std::size_t>(row)].group;
    if (group == 0) return std::nullopt;
    for (int i = row + step; i >= 0 && i < static_cast<int>(rows_.size()); i += step) {
        const ControlRow& r = rows_[static_cast<std::size_t>(i)];
        if (r.group != group) continue;
        if (!r.disabled) return i;
    }
    return std::nullopt;
}

bool FocusChain::stepValue(int row, int delta) {
    const ControlRow& r = rows_[static_cast<std::size_t>(row)];
    if (!r.value || !r.value->current) return false;
    setValue(row, std::clamp(r.value->current() + delta, r.value->minimum, r.value->maximum));
    return true;
}

void FocusChain::setValue(int row, int value) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    const ControlRow& r = rows_[static_cast<std::size_t>(row)];
    if (!r.value || !r.value->set || r.disabled) return;
    const ControlValue slider = *r.value;  // setting it may rebuild the rows
    const int old = slider.current ? slider.current() : value;
    const KeyboardAction keyboard;
    slider.set(std::clamp(value, slider.minimum, slider.maximum));
    if (afterPress_) afterPress_();
    if (slider.current && slider.current() != old) announceValue(host_, row);
}

bool FocusChain::key(const QKeyEvent& event) {
    const std::optional<int> row = focused();
    if (!row || rows_[static_cast<std::size_t>(*row)].widget) return false;
    const ControlRow& r = rows_[static_cast<std::size_t>(*row)];
    const int key = event.key();
    // Enter works a focused button as Space does: on a dialog's Cancel it cancels rather than
    // confirming the dialog, as Enter does on the other controls.
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter && (r.role == ControlRole::PushButton || r.role == ControlRole::Link)) {
        press(*row);
        return true;
    }
    if (key == Qt::Key_Space || (key == Qt::Key_Down && (event.modifiers() & Qt::AltModifier))) {
        if (key != Qt::Key_Space && r.role != ControlRole::ComboBox) return false;
        press(*row);
        return true;
    }
    if (r.value) {
        switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Right: return stepValue(*row, 1);
        case Qt::Key_Down:
        case Qt::Key_Left: return stepValue(*row, -1);
        case Qt::Key_PageUp: return stepValue(*row, kPageStep);
        case Qt::Key_PageDown: return stepValue(*row, -kPageStep);
        case Qt::Key_Home: setValue(*row, r.value->minimum); return true;
        case Qt::Key_End: setValue(*row, r.value->maximum); return true;
        default: break;
        }
    }
    int step = 0;
    if (key == Qt::Key_Left || key == Qt::Key_Up) step = -1;
    if (key == Qt::Key_Right || key == Qt::Key_Down) step = 1;
    if (step == 0) return false;
    if (const std::optional<int> next = neighbourInGroup(*row, step)) focusRow(*next);
    return true;  // an arrow at a group's end stays where it is
}

void FocusChain::press(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    const ControlRow& r = rows_[static_cast<std::size_t>(row)];
    if (r.disabled || !r.press) return;
    const std::function<void()> action = r.press;  // the press may rebuild the rows
    const KeyboardAction keyboard;
    action();
    if (afterPress_) afterPress_();
    announceState(row);
}

void FocusChain::pointerUsed() {
    if (!ringShown_) return;
    ringShown_ = false;
    repaintRing(ringArea());
}

void FocusChain::repaintRing(const QRect& art) const {
    if (!art.isEmpty()) host_.update(scale_.changedArea(art.adjusted(-1, -1, 1, 1)));
}

QRect FocusChain::ringArea() const {
    if (focused_ < 0 || focused_ >= static_cast<int>(rows_.size())) return {};
    const layout::Rect& r = rows_[static_cast<std::size_t>(focused_)].rect;
    const int out = kRingGap + kRingWidth + 1;
    return QRect(r.left - out, r.top - out, r.width() + 2 * out, r.height() + 2 * out);
}

void FocusChain::drawRing(QPainter& painter, const QColor& color) const {
    if (!ringShown_ || !focused()) return;
    const QRect area = ringArea();
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.drawRect(area.adjusted(kRingWidth + 1, kRingWidth + 1, -kRingWidth - 2, -kRingWidth - 2));
    painter.setPen(QPen(color, 1));
    for (int i = 1; i <= kRingWidth; ++i) painter.drawRect(area.adjusted(i, i, -i - 1, -i - 1));
    painter.restore();
}

// A row kept in place whose words changed (a new color's name, a key taken) tells screen
// readers, which keep what they read before.
void FocusChain::announceTextChanges(const std::vector<ControlRow>& before) const {
    for (std::size_t i = 0; i < rows_.size() && i < before.size(); ++i) {
        const ControlRow &now = rows_[i], &was = before[i];
        if (now.id != was.id || now.widget) continue;
        const bool name = now.name != was.name, description = now.description != was.description,
                   value = now.valueText != was.valueText;
        if (name || description || value) announceTexts(host_, static_cast<int>(i), name, description, value);
    }
}

void FocusChain::announceFocus() const {
    if (focused_ >= 0) ui::announceFocus(host_, focused_);
}

void FocusChain::announceState(int row) const { ui::announceState(host_, row); }

}  // namespace tarvik::ui
