// The off-screen canvas every skinned window draws on (`PaintScope`), the shared skin state and
// drawSkinImage: windows draw here and their paint handler copies the canvas to the screen.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <filesystem>
#include <functional>
#include <string_view>

#include "ui/Fonts.h"
#include "ui/SkinLayout.h"
#include "ui/TextContrast.h"
#include "ui/qt/QtConvert.h"
#include "ui/qt/SkinImage.h"
#include "ui/qt/SurfaceScale.h"

class QWidget;

namespace tarvik::ui {

// Skin folder, text color and fonts shared by every skinned window.
struct SkinState {
    std::filesystem::path folder;
    // What the window's texts are drawn in: the picked color, or its nearest shade that reads
    // on every face the skin declares. Set both through useSkin.
    QColor textColor{0, 255, 0};
    QColor pickedColor{0, 255, 0};
    SkinColors colors;
    QFont textFont;
    QFont titleFont;
    SkinImageCache cache;
};

// A drawing scope on a window's canvas. Drawing happens off-screen; when the scope ends the
// window is asked to copy the whole canvas to the screen in one step, so nothing flickers.
class PaintScope {
public:
    // `copies`, when given, counts the copies this window asked for; `scale`, when given, maps
    // the canvas to the window.
    PaintScope(QImage& canvas, QWidget* target, int* copies = nullptr, const SurfaceScale* scale = nullptr);
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    QPainter& painter() { return painter_; }
    // Limits the copy to the part that changed (a hover change redraws one or two buttons);
    // the screen ends up the same as after a whole copy, at a fraction of the cost.
    void limitCopyTo(const QRect& changed) { copyRect_ = changed; }

private:
    QPainter painter_;
    QWidget* target_;
    int* copies_;
    const SurfaceScale* scale_;
    QRect copyRect_;  // empty: the whole canvas
};

// Takes the skin of `folder` with the text color the user picked (or the skin's default).
void useSkin(SkinState& skin, const std::filesystem::path& folder, const QColor& picked);
// The text color on a list or field the program paints with `background` itself: the picked
// color, or its nearest shade that reads there.
QColor textColorOn(const SkinState& skin, const QColor& background);
// What the skin has the program paint its lists and fields on: dark on a dark skin, light on a
// light one. `kind` 0 is the pop-up lists, fields and value boxes, 1 the macro page's lists.
QColor listBackground(const SkinState& skin, int kind = 0);
// False when `picked` falls below the readable contrast on a face or list of the skin, so
// some texts will be drawn in a readable shade of it instead.
bool readsEverywhere(const SkinColors& colors, const QColor& picked);

// Copies the part `area` of a page's art back onto the canvas, under a control drawn again.
void drawArt(QPainter& painter, const QImage& art, const QRect& area);
// The same from skin image `name` ("/BasicSet2.png"); nothing when it cannot be loaded.
void restoreArt(QPainter& painter, SkinState& skin, std::string_view name, const QRect& area);

// Draws skin image `name` ("/main.png") of the skin folder at (x, y), alpha-blended. False,
// drawing nothing, when the image cannot be loaded.
bool drawSkinImage(QPainter& painter, SkinState& skin, std::string_view name, int x, int y);

// The Qt font of a language's font choice (face, pixel height, weight).
QFont toQFont(const FontSpec& choice);
// A button caption: one line, centred in the rectangle.
void drawCaption(QPainter& painter, const layout::Rect& rect, const QString& text, const QFont& font,
                 const QColor& color);
// `font`, made smaller (down to `smallest` pixels) until `text` drawn with `flags` fits `rect`:
// English texts are wider than the art's boxes planned for Chinese ones.
QFont fittedFont(QFont font, const QRect& rect, const QString& text, int flags, int smallest = 9);
// A longer label: word-wrapped and centred vertically in its rectangle, its font made smaller
// until it stays inside.
void drawLabel(QPainter& painter, const layout::Rect& rect, const QString& text, const QFont& font,
               const QColor& color);

}  // namespace tarvik::ui
