// Hover repaint time with the decode cache beside decoding at every draw (same pixels), and
// memory over a long hover-and-click session.
#include <QTest>

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "BenchShell.h"
#include "ui/qt/RowPainter.h"

using namespace tarvik;
using Clock = std::chrono::steady_clock;

namespace {

// One hover change as the window makes it: OK back to normal, Cancel over, the changed part
// copied to the screen.
double hoverMs(bool decodeEveryDraw, int rounds, QImage& canvas, QImage& screen) {
    ui::SkinState skin;
    skin.folder = bench::kShare / "Skins" / "Carbon";
    ui::RowPainter painter;
    const auto button = [](const char* id, layout::Rect rect, const char* caption) {
        ui::ControlRow row;
        row.id = QString::fromLatin1(id);
        row.rect = rect;
        // Both buttons use the skin's normal and over images with the caption drawn on top, so
        // each paint needs one of the two images.
        row.look = {ui::RowLook::Kind::ImageButton, "/button-normal.png", "/button-over.png", caption, {}, true};
        return row;
    };
    const ui::ControlRow ok = button("ok", {562, 623, 667, 644}, "OK");
    const ui::ControlRow cancel = button("cancel", {770, 623, 875, 644}, "Cancel");
    const auto start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        // An empty cache makes every paint decode its image again; without this the first round
        // would fill the cache for all later rounds.
        if (decodeEveryDraw) skin.cache.clear();
        // The hover alternates: even rounds put Cancel over and OK normal, odd rounds do the
        // reverse, so both buttons change every round.
        const bool overOk = i % 2 != 0;
        {
            // The inner block ends the scope before the canvas is copied below.
            ui::PaintScope dc(canvas, nullptr);
            painter.paint(dc.painter(), skin, ok, overOk);
            painter.paint(dc.painter(), skin, cancel, !overOk);
        }
        // The one rectangle that spans both buttons and the gap between them, so the copy covers
        // both changed parts in one call.
        const QRect changed = ui::toQRect(ok.rect) | ui::toQRect(cancel.rect);
        QPainter copy(&screen);
        // Source replaces the screen's pixels instead of blending over them, as a plain copy does.
        copy.setCompositionMode(QPainter::CompositionMode_Source);
        copy.drawImage(changed.topLeft(), canvas, changed);
    }
    // Average milliseconds per round.
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / rounds;
}

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);  // headless unless a display is asked for
    QApplication app(argc, argv);
    QImage background(bench::kShare.string().append("/Skins/Carbon/main.png").c_str());
    // Both canvases start from the same converted background, so the equality check after the runs
    // compares the cached and decoded paths.
    QImage cached = background.convertToFormat(QImage::Format_ARGB32_Premultiplied), decoded = cached;
    QImage screen(cached.size(), QImage::Format_ARGB32_Premultiplied);
    const int rounds = 2000;
    const double fast = hoverMs(false, rounds, cached, screen);
    const double slow = hoverMs(true, rounds, decoded, screen);
    std::cout << "hover repaint: cached " << fast << " ms, decode at every draw " << slow << " ms, " << slow / fast
              << "x faster (target >= 10x); same pixels: " << (cached == decoded ? "yes" : "NO") << '\n';

    bench::BenchShell shell(std::filesystem::temp_directory_path() / "tarvik-hover-bench");
    shell.window->startUp();
    shell.window->show();
    auto session = [&](int n) {
        for (int i = 0; i < n; ++i) {
            // The pointer alternates between x 600 and x 800 at y 630, inside the OK and Cancel
            // rectangles, and the clicks alternate between two points, which the printout counts
            // as page switches.
            QTest::mouseMove(shell.window.get(), QPoint(i % 2 ? 600 : 800, 630));
            QTest::mouseClick(shell.window.get(), Qt::LeftButton, {}, QPoint(i % 2 ? 30 : 80, 70));
        }
        // Pending events are handled once after the loop, before the resident memory is read.
        QApplication::processEvents();
    };
    session(500);  // warm-up: caches and allocator pools settle
    // Memory is measured only after the warm-up, so the difference covers just the 5000-change
    // session.
    const long before = bench::rssKb();
    session(5000);
    const long after = bench::rssKb();
    std::cout << "long session: 5000 hover changes and page switches, resident memory " << before << " kB -> " << after
              << " kB (" << (after - before) << " kB)\n";
    return 0;
}
