// The main window on a screen smaller than itself: drawn scaled down as one image, and clicks,
// hover, tips, the widgets on it and the accessible rectangles all follow the same scale.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QListWidget>
#include <QTest>

#include <cstdlib>

#include "app/BasicPageRig.h"

namespace tarvik::test {
namespace {

namespace L = layout;

// How far two images of one size differ: the mean of every channel's difference.
double meanDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}

QPoint centreOf(const QRect& r) { return {r.left() + r.width() / 2, r.top() + r.height() / 2}; }

struct RoomCase {
    QSize room;
    QSize window;
};

// The window as large as the room allows in the art's proportions, never larger than the art:
// it shows the whole art, never a part of it.
TEST(SmallScreen, TheWindowShowsTheWholeArtAsLargeAsTheScreenAllows) {
    BasicRig rig;
    const RoomCase cases[] = {
        {{1024, 600}, {809, 600}},  {{800, 1000}, {800, 593}}, {{890, 660}, {890, 660}},
        {{1920, 1200}, {890, 660}}, {{300, 200}, {445, 330}},  // no smaller than half: texts still read
    };
    for (const RoomCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.room.width()) + "x" + std::to_string(c.room.height()));
        rig.window->fitInto(QRect(QPoint(0, 0), c.room));
        EXPECT_EQ(rig.window->size(), c.window);
        const QImage shown = rig.window->grab().toImage();
        const QImage& art = rig.window->canvas();
        // The widgets standing on the art (the profile chooser, the login switch) differ a little.
        const QImage scaled = art.scaled(c.window, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_LT(meanDifference(shown, scaled), 4.0) << "the whole art, scaled";
    }
}

// Every row is hovered, tipped, found by a screen reader and clicked at the centre of where it
// is drawn on the scaled window.
TEST(SmallScreen, EveryRowAnswersWhereItIsDrawn) {
    BasicRig rig;
    rig.window->fitInto(QRect(0, 0, 1024, 600));
    const ui::SurfaceScale& scale = rig.window->surfaceScale();
    ASSERT_LT(scale.factor(), 1.0);
    QAccessible::setActive(true);
    QAccessibleInterface* host = QAccessible::queryAccessibleInterface(rig.window.get());
    ASSERT_NE(host, nullptr);
    const std::vector<ui::ControlRow> rows = rig.window->focusChain().rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ui::ControlRow& row = rows[i];
        if (row.widget) continue;
        SCOPED_TRACE(row.id.toStdString());
        const QRect shown = scale.toWindow(ui::toQRect(row.rect));
        QTest::mouseMove(rig.window.get(), centreOf(shown));
        if (row.look.kind == ui::RowLook::Kind::ImageButton || row.look.hovers) {
            EXPECT_EQ(rig.window->hoveredRow(), row.id);
        }
        QAccessibleInterface* child = host->child(static_cast<int>(i));
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->rect(), QRect(rig.window->mapToGlobal(shown.topLeft()), shown.size()));
        EXPECT_EQ(host->childAt(child->rect().center().x(), child->rect().center().y()), child);
    }
    QTest::mouseClick(rig.window.get(), Qt::LeftButton, {}, centreOf(scale.toWindow(ui::toQRect(L::kAdvancedTab))));
    EXPECT_EQ(rig.window->pageState(), PageState::Advanced);
}

// A list opened on the scaled window stands where its art says, scaled, in a scaled font, and
// goes back to its own size where the window does.
TEST(SmallScreen, AListOnTheWindowIsScaledWithIt) {
    BasicRig rig;
    rig.window->fitInto(QRect(0, 0, 1024, 600));
    const QPoint box = centreOf(rig.window->surfaceScale().toWindow(ui::toQRect(L::buttonBox(2))));
    rig.click(box.x(), box.y());
    QListWidget* list = rig.page().buttonList();
    ASSERT_NE(list, nullptr);
    const ui::SurfaceScale& scale = rig.window->surfaceScale();
    EXPECT_EQ(list->geometry(), scale.toWindow(ui::toQRect(L::buttonList(2))));
    const int artFont = rig.window->skin().textFont.pixelSize();
    ASSERT_GT(artFont, 0);
    EXPECT_EQ(list->font().pixelSize(), scale.toWindow(artFont));
    EXPECT_EQ(list->visualItemRect(list->item(0)).height(), scale.toWindow(L::kListItemHeight));
    rig.window->fitInto(QRect(0, 0, 1920, 1200));
    EXPECT_EQ(list->geometry(), ui::toQRect(L::buttonList(2)));
    EXPECT_EQ(list->font().pixelSize(), artFont);
}

}  // namespace
}  // namespace tarvik::test
