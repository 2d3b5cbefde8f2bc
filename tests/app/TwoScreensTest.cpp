// The main window on a desktop of two screens, a large one and a 1024x600 one on its right
// (two-screens.json): it opens on the screen holding the pointer, inside it and fitted to it.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include "app/BasicPageRig.h"

namespace tarvik::test {
namespace {

struct PointerCase {
    const char* name;
    QPoint pointer;
    QRect screen;
    QSize window;
};

TEST(TwoScreens, TheWindowOpensFittedOnTheScreenHoldingThePointer) {
    qtApp();
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the platform's screens: two-screens.json";
    const PointerCase cases[] = {
        {"small screen", {2400, 300}, {1920, 0, 1024, 600}, {809, 600}},
        {"large screen", {500, 500}, {0, 0, 1920, 1200}, {890, 660}},
    };
    for (const PointerCase& c : cases) {
        SCOPED_TRACE(c.name);
        QCursor::setPos(c.pointer);
        BasicRig rig;
        EXPECT_EQ(rig.window->size(), c.window);
        EXPECT_TRUE(c.screen.contains(rig.window->geometry())) << "inside the screen with the pointer";
    }
}

// Hidden on the small screen and shown while the pointer is on the large one: it comes back on
// the small screen, where it was, still fitted to it.
TEST(TwoScreens, AHiddenWindowComesBackFittedWhereItWas) {
    qtApp();
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    QCursor::setPos(2400, 300);
    BasicRig rig;
    const QRect shown = rig.window->geometry();
    rig.window->hide();
    QCursor::setPos(500, 500);
    rig.window->show();
    EXPECT_EQ(rig.window->geometry(), shown);
}

// Moved from the large screen onto the small one, the shown window fits the small one, and back.
TEST(TwoScreens, AWindowMovedToAnotherScreenFitsIt) {
    qtApp();
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    QCursor::setPos(500, 500);
    BasicRig rig;
    ASSERT_EQ(rig.window->size(), QSize(890, 660));
    rig.window->move(2000, 0);
    EXPECT_EQ(rig.window->screen()->name(), QStringLiteral("small"));
    EXPECT_EQ(rig.window->size(), QSize(809, 600));
    rig.window->move(100, 100);
    EXPECT_EQ(rig.window->size(), QSize(890, 660));
}

}  // namespace
}  // namespace tarvik::test
