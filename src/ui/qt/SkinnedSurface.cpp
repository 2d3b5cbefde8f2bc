// The skinned surface: canvas, rows, hover, tips and events of every skinned window.
#include "ui/qt/SkinnedSurface.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

#include "base/FileNames.h"

namespace tarvik::ui {

template <class Widget>
SkinnedSurface<Widget>::SkinnedSurface(SkinState& skin, QWidget* parent, Qt::WindowFlags flags)
    : Widget(parent, flags), skin_(skin) {
    this->setMouseTracking(true);           // hover states follow the pointer without any timer
    this->setFocusPolicy(Qt::StrongFocus);  // the drawn controls take the focus through the window
    chain_.setAfterPress([this] { refreshControls(); });
    constexpr int kAfterActivationMs = 150;
    announceLater_.setSingleShot(true);
    announceLater_.setInterval(kAfterActivationMs);
    QObject::connect(&announceLater_, &QTimer::timeout, this, [this] {
        if (this->isActiveWindow() && chain_.focused()) chain_.announceFocus();
    });
}

template <class Widget>
std::unique_ptr<PaintScope> SkinnedSurface<Widget>::paintScope() {
    return std::make_unique<PaintScope>(canvas_, this, &canvasCopies_, &scale_);
}

template <class Widget>
void SkinnedSurface<Widget>::sizeToCanvas() {
    this->setFixedSize(scale_.toWindow(canvas_.size()));
}

template <class Widget>
void SkinnedSurface<Widget>::setScale(SurfaceScale scale) {
    const bool changed = !(scale == scale_);
    scale_ = scale;
    sizeToCanvas();
    if (!changed) return;
    placeAgainOnSurface(*this);
    this->update();
}

namespace {

// The screen a window is about to show on: the one under the place it keeps, its owner's, or
// the one holding the pointer (where a desktop opens a new window).
QScreen* screenToShowOn(const QWidget& window) {
    if (window.testAttribute(Qt::WA_Moved))
        if (QScreen* kept = QGuiApplication::screenAt(window.geometry().center())) return kept;
    if (const QWidget* owner = window.parentWidget())
        if (QScreen* screen = owner->window()->screen()) return screen;
    if (QScreen* pointer = QGuiApplication::screenAt(QCursor::pos())) return pointer;
    return QGuiApplication::primaryScreen();
}

}  // namespace

template <class Widget>
void SkinnedSurface<Widget>::fitInto(const QRect& available) {
    setScale(SurfaceScale::fitting(canvas_.size(), available.size()));
    // A dialog is placed over its owner by QDialog, inside the screen; the main window opens
    // where the program puts it, so it goes inside the available area if it stands outside. On
    // Wayland only the compositor places windows.
    if (this->parentWidget() || this->testAttribute(Qt::WA_Moved)) return;  // a kept place stays
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
    if (available.contains(QRect(this->pos(), this->size()))) return;
    const QSize room = available.size() - this->size();
    this->move(available.topLeft() + QPoint(std::max(0, room.width()) / 2, std::max(0, room.height()) / 2));
}

template <class Widget>
void SkinnedSurface<Widget>::fitScreen() {
    if (QScreen* screen = screenToShowOn(*this)) fitInto(screen->availableGeometry());
}

// Moved onto another screen (a monitor of another size): the window fits that one, where it is.
template <class Widget>
void SkinnedSurface<Widget>::refitShownWindow() {
    if (!this->isVisible() || !this->isWindow()) return;
    if (QScreen* screen = this->screen())
        setScale(SurfaceScale::fitting(canvas_.size(), screen->availableGeometry().size()));
}

template <class Widget>
void SkinnedSurface<Widget>::setVisible(bool visible) {
    if (visible && !this->isVisible()) fitScreen();
    Widget::setVisible(visible);
}

template <class Widget>
const QImage* SkinnedSurface<Widget>::art() const {
    if (art_.empty()) return nullptr;
    std::filesystem::path file = skin_.folder;
    file += pathFromUtf8(art_);
    return skin_.cache.get(file);
}

template <class Widget>
const ControlRow* SkinnedSurface<Widget>::rowNamed(const QString& id) const {
    if (id.isEmpty()) return nullptr;
    for (const ControlRow& row : chain_.rows())
        if (row.id == id) return &row;
    return nullptr;
}

template <class Widget>
void SkinnedSurface<Widget>::paintRow(QPainter& painter, const ControlRow& row) {
    const bool hovered = !hovered_.isEmpty() && row.id == hovered_;
    painter_.paint(painter, skin_, row, hovered, art());
    if (!row.id.isEmpty()) drawn_[row.id] = RowPainter::stateOf(row, hovered);
}

template <class Widget>
void SkinnedSurface<Widget>::forgetDrawnRows() {
    drawn_.clear();
    hovered_.clear();
}

template <class Widget>
void SkinnedSurface<Widget>::paintRows(const std::vector<ControlRow>& rows, QPainter& painter) {
    for (const ControlRow& row : rows) paintRow(painter, row);
}

template <class Widget>
void SkinnedSurface<Widget>::showRows(std::vector<ControlRow> rows) {
    chain_.setRows(std::move(rows));
    if (!rowNamed(hovered_)) hovered_.clear();
    std::vector<const ControlRow*> changed;
    for (const ControlRow& row : chain_.rows()) {
        if (row.look.kind == RowLook::Kind::None || row.id.isEmpty()) continue;
        const auto was = drawn_.find(row.id);
        if (was == drawn_.end() || was->second != RowPainter::stateOf(row, row.id == hovered_)) changed.push_back(&row);
    }
    if (changed.empty()) return;
    const auto scope = paintScope();
    QRect copied;
    for (const ControlRow* row : changed) {
        paintRow(scope->painter(), *row);
        copied |= toQRect(row->drawnArea());
    }
    scope->limitCopyTo(copied);
}

template <class Widget>
void SkinnedSurface<Widget>::hoverAt(QPoint point) {
    QString under;
    for (const ControlRow& row : chain_.rows()) {
        if (row.widget || !row.rect.contains(point.x(), point.y())) continue;
        if (row.look.kind == RowLook::Kind::ImageButton || row.look.hovers) under = row.id;
        break;
    }
    if (under == hovered_) return;
    const QString before = std::exchange(hovered_, under);
    const auto scope = paintScope();
    QRect copied;
    for (const QString& id : {before, under}) {
        if (const ControlRow* row = rowNamed(id)) {
            paintRow(scope->painter(), *row);
            copied |= toQRect(row->drawnArea());
        }
    }
    scope->limitCopyTo(copied);
}

template <class Widget>
void SkinnedSurface<Widget>::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!scale_.isIdentity()) {
        // The canvas as one image, smoothed; the ring on top is scaled with it.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setTransform(scale_.transform());
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, canvas_);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!blocked_) chain_.drawRing(painter, skin_.textColor);
}

template <class Widget>
void SkinnedSurface<Widget>::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    chain_.pointerUsed();
    clickAt(artPoint(event->position()));
}

template <class Widget>
void SkinnedSurface<Widget>::clickAt(QPoint point) {
    answerClick(point);
    refreshControls();
}

template <class Widget>
void SkinnedSurface<Widget>::mouseMoveEvent(QMouseEvent* event) {
    hoverAt(artPoint(event->position()));
}

template <class Widget>
void SkinnedSurface<Widget>::leaveEvent(QEvent*) {
    hoverAt({-1, -1});
}

template <class Widget>
void SkinnedSurface<Widget>::keyPressEvent(QKeyEvent* event) {
    if (!chain_.key(*event)) unusedKey(event);
}

template <class Widget>
bool SkinnedSurface<Widget>::focusNextPrevChild(bool next) {
    return chain_.tab(next);
}

// A modal window over this one hides its ring: one ring on the screen, where the keys go. The
// window activated tells screen readers again which control has the focus, after the window
// itself: a dialog's first control, or the control a closed dialog hands the focus back to.
template <class Widget>
void SkinnedSurface<Widget>::windowEvent(QEvent::Type type) {
    if (type == QEvent::WindowBlocked || type == QEvent::WindowUnblocked) {
        blocked_ = type == QEvent::WindowBlocked;
        this->update(scale_.changedArea(chain_.ringArea().adjusted(-1, -1, 1, 1)));
    }
    // A moment later: the window's own activation reaches screen readers through the
    // accessibility bus after this event, and the control must be the last thing they hear.
    // A modal window closing may leave this one active all along: that tells them too.
    if (type == QEvent::WindowActivate || type == QEvent::WindowUnblocked) announceLater_.start();
}

// The pointer resting on a row with a tip: the tip; anywhere else none.
template <class Widget>
bool SkinnedSurface<Widget>::event(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal) refitShownWindow();
    windowEvent(event->type());
    if (event->type() != QEvent::ToolTip) return Widget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QPoint point = artPoint(help->pos());
    const QString tip = toolTipAt(chain_.rows(), point.x(), point.y());
    if (tip.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(help->globalPos(), tip, this);
    return true;
}

template class SkinnedSurface<QWidget>;
template class SkinnedSurface<QDialog>;

}  // namespace tarvik::ui
