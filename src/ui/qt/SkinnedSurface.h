// What every skinned window is, the main window and each skinned dialog alike: an off-screen
// canvas copied to the screen, its rows (painted, hovered, tipped, clicked and focused from the
// one list), the focus chain with its ring, and the pointer and key events that drive them.
#pragma once

#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/qt/ControlAccessible.h"
#include "ui/qt/ControlRow.h"
#include "ui/qt/FocusChain.h"
#include "ui/qt/RowPainter.h"
#include "ui/qt/SkinCanvas.h"
#include "ui/qt/SurfaceScale.h"

namespace tarvik::ui {

// `Widget` is QWidget (the main window) or QDialog (the skinned dialogs).
template <class Widget>
class SkinnedSurface : public Widget, public ControlHost {
public:
    FocusChain& focusChain() override { return chain_; }
    const SurfaceScale& surfaceScale() const override { return scale_; }
    const QImage& canvas() const { return canvas_; }
    // How many times the canvas was copied to the screen: a hover change costs one.
    int canvasCopies() const { return canvasCopies_; }
    // The id of the row under the pointer whose drawing answers it; empty: none.
    const QString& hoveredRow() const { return hovered_; }

    // Pointer events at points of the art (the rows' coordinates), where the mouse handlers
    // bring the window's points through the scale. After a click the rows are rebuilt, so what
    // the click changed is drawn again.
    void clickAt(QPoint point);
    void hoverAt(QPoint point);

    // Scales the window so that it fits inside `available` (a screen's available area), and,
    // for a top-level window, moves it inside that area when it stands partly outside.
    void fitInto(const QRect& available);
    // Fits the window to the screen it is about to show on (see fitInto); done at every show.
    void fitScreen();
    void setVisible(bool visible) override;

protected:
    SkinnedSurface(SkinState& skin, QWidget* parent, Qt::WindowFlags flags);

    // A drawing scope on the canvas, copied to the screen when it ends.
    std::unique_ptr<PaintScope> paintScope();
    void setCanvas(QImage canvas) { canvas_ = std::move(canvas); }
    // Gives the window the canvas's size at the scale now.
    void sizeToCanvas();
    // The art point under a point of the window (a mouse event's position).
    QPoint artPoint(QPointF windowPoint) const { return scale_.toArt(windowPoint); }
    QImage& canvasImage() { return canvas_; }
    SkinState& surfaceSkin() { return skin_; }
    // The page image under the rows ("/BasicSet2.png"), drawn again under a row whose look has
    // see-through parts; empty: none.
    void setArt(std::string name) { art_ = std::move(name); }

    // The rows as the window stands now. The focus and the hover follow the rows' ids; each row
    // whose drawing changed since it was last drawn is drawn again, and only those parts are
    // copied to the screen.
    void showRows(std::vector<ControlRow> rows);
    // Draws every row with a look on `painter` (a page or a dialog being built), so that
    // showRows then finds them drawn.
    void paintRows(const std::vector<ControlRow>& rows, QPainter& painter);
    // Forgets what was drawn and what the pointer was over (the canvas is drawn anew).
    void forgetDrawnRows();

    // What a click at `point` does in this window (a row's press, a chooser, the page).
    virtual void answerClick(QPoint point) = 0;
    // Builds the rows from the window's state now and shows them (showRows).
    virtual void refreshControls() = 0;
    // A key the focus chain did not take.
    virtual void unusedKey(QKeyEvent* event) { Widget::keyPressEvent(event); }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent* event) override;

private:
    const QImage* art() const;
    void paintRow(QPainter& painter, const ControlRow& row);
    const ControlRow* rowNamed(const QString& id) const;
    void windowEvent(QEvent::Type type);

    void setScale(SurfaceScale scale);
    void refitShownWindow();

    SkinState& skin_;
    QImage canvas_;
    SurfaceScale scale_;
    int canvasCopies_ = 0;
    FocusChain chain_{*this, scale_};
    RowPainter painter_;
    std::string art_;
    QString hovered_;
    bool blocked_ = false;              // a modal window over this one
    QTimer announceLater_;              // tells screen readers the focused control after an activation
    std::map<QString, QString> drawn_;  // row id -> the state it was last drawn in
};

extern template class SkinnedSurface<QWidget>;
extern template class SkinnedSurface<QDialog>;

}  // namespace tarvik::ui
