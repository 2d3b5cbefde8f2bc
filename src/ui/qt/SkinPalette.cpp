// A QPalette from the skin's declared colors, with every text color readable on its ground.
#include "ui/qt/SkinPalette.h"

#include <QApplication>

#include <array>

namespace tarvik::ui {
namespace {

QColor toQColor(Color c) { return QColor(c.red, c.green, c.blue); }

// Black or white, whichever reads better on `ground`.
QColor inkOn(Color ground) {
    const Color black{0, 0, 0}, white{255, 255, 255};
    return toQColor(contrastRatio(black, ground) >= contrastRatio(white, ground) ? black : white);
}

Color shade(Color c, int percent) {
    const QColor q = toQColor(c);
    const QColor s = relativeLuminance(c) < 0.2 ? q.lighter(100 + percent) : q.darker(100 + percent);
    return {static_cast<std::uint8_t>(s.red()), static_cast<std::uint8_t>(s.green()),
            static_cast<std::uint8_t>(s.blue())};
}

}  // namespace

std::optional<QPalette> skinPalette(const SkinColors& colors) {
    if (!colors.window) return std::nullopt;
    const Color window = *colors.window;
    const Color base = shade(window, 15), button = shade(window, 30);
    const Color accent = colors.accent.value_or(button);
    QPalette palette(toQColor(button), toQColor(window));
    // QPalette's own guess of the texts fails on mid greys; set every ground's text explicitly.
    const std::array<std::pair<QPalette::ColorRole, Color>, 5> grounds{{
        {QPalette::Window, window},
        {QPalette::Base, base},
        {QPalette::AlternateBase, shade(window, 8)},
        {QPalette::Button, button},
        {QPalette::Highlight, accent},
    }};
    for (const auto& [role, color] : grounds) palette.setColor(role, toQColor(color));
    palette.setColor(QPalette::WindowText, inkOn(window));
    palette.setColor(QPalette::Text, inkOn(base));
    palette.setColor(QPalette::ButtonText, inkOn(button));
    palette.setColor(QPalette::HighlightedText, inkOn(accent));
    palette.setColor(QPalette::ToolTipBase, toQColor(base));
    palette.setColor(QPalette::ToolTipText, inkOn(base));
    palette.setColor(QPalette::PlaceholderText, palette.color(QPalette::Text).darker(140));
    // Disabled texts: half way to the ground, still far from it.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        const QColor ink = palette.color(QPalette::Active, role);
        const QColor ground =
            palette.color(QPalette::Active, role == QPalette::Text ? QPalette::Base : QPalette::Window);
        palette.setColor(QPalette::Disabled, role,
                         QColor((ink.red() * 3 + ground.red() * 2) / 5, (ink.green() * 3 + ground.green() * 2) / 5,
                                (ink.blue() * 3 + ground.blue() * 2) / 5));
    }
    return palette;
}

void applySkinPalette(const SkinColors& colors) {
    if (const std::optional<QPalette> palette = skinPalette(colors)) QApplication::setPalette(*palette);
}

}  // namespace tarvik::ui
