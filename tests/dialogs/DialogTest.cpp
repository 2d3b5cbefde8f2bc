// The skinned dialogs offscreen: key capture, the capture rules of the single and combo
// dialogs, fire-key fields, list choosers, macro and delay dialogs, missing images.
#include <gtest/gtest.h>

#include <linux/input-event-codes.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "buttons/ChoiceTables.h"
#include "buttons/qt/ChoiceDialogs.h"
#include "buttons/qt/ComboKeyDialog.h"
#include "buttons/qt/FireKeyDialog.h"
#include "buttons/qt/SingleKeyDialog.h"
#include "dialogs/DialogFixture.h"
#include "macros/qt/DelayDialog.h"
#include "macros/qt/MacroChoiceDialog.h"
#include "platform/qt/QtMessageBox.h"
#include "ui/qt/KeyCapture.h"

namespace tarvik::test {
namespace {

// Drives each skinned key, macro and delay dialog offscreen through its public hooks and checks
// its result, its repaints and its focus. DialogTest's setup() builds the skin and language for
// each dialog and collects message boxes in messages.shown, while showActive, tapKey and sendKey
// feed it evdev and Qt key events. Click points are in dialog coordinates on the unscaled 384x286
// art: OK and Cancel sit on the bottom row and the close box at the top right. Most checks read
// the dialog's result after OK, Cancel or close, or inspect the list chooser while it is open.
const QPoint kOkPoint{218, 263}, kCancelPoint{322, 263}, kClosePoint{361, 15};

// Clicks at the centre of the row's visual rectangle in viewport coordinates, so the row must
// already be scrolled into view or the click lands outside the viewport.
void clickEntry(QListWidget& list, int row) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
}

// Moves the pointer to the row's centre without clicking; the list checks use this to show that
// hovering selects the row without choosing it.
void hoverEntry(QListWidget& list, int row) {
    QTest::mouseMove(list.viewport(), list.visualItemRect(list.item(row)).center());
}

// ---- Key capture ----

TEST(KeyCaptureTest, SeesEachPressAndReleaseOnceBeforeTheFocusedWidget) {
    // Creates the QApplication before any widget exists.
    qtApp();
    QWidget window;
    QLineEdit field(&window);
    showActive(window);
    field.setFocus();
    std::vector<std::tuple<std::string, bool, bool, std::uint32_t>> seen;
    // Read by the capture callback at each stroke, so flipping it mid-scope switches between
    // passing keys on and swallowing them.
    bool swallow = false;
    {
        // The capture lives only inside this block; its destructor ends the hook, and the C tap
        // after the block shows that later keys reach the field unseen.
        ui::KeyCapture capture([&](const ui::KeyStroke& s) {
            seen.emplace_back(std::string(s.name), s.press, s.autoRepeat, s.keycode);
            return swallow;
        });
        // The press and its auto-repeat each type one "a", while the release types nothing, which
        // gives "aa".
        sendKey(window, QEvent::KeyPress, KEY_A, Qt::Key_A, false, "a");
        sendKey(window, QEvent::KeyPress, KEY_A, Qt::Key_A, true, "a");
        sendKey(window, QEvent::KeyRelease, KEY_A, Qt::Key_A, false, "a");
        EXPECT_EQ(field.text(), "aa");  // passed on to the focused widget
        swallow = true;
        tapKey(window, KEY_B, Qt::Key_B, "b");
        EXPECT_EQ(field.text(), "aa");  // swallowed
    }
    tapKey(window, KEY_C, Qt::Key_C, "c");  // the capture has ended
    using S = decltype(seen)::value_type;
    // The expected keycodes are the evdev codes plus 8: KEY_A (30) gives 38 and KEY_B (48) gives
    // 56. C is absent because the capture had already ended.
    EXPECT_EQ(seen, (std::vector<S>{{"A", true, false, 38},
                                    {"A", true, true, 38},
                                    {"A", false, false, 38},
                                    {"B", true, false, 56},
                                    {"B", false, false, 56}}));
    EXPECT_EQ(field.text(), "aac");
}

// ---- Skinned dialog base ----

using Factory = std::function<std::unique_ptr<ui::SkinnedDialog>(ui::DialogSkin, const std::filesystem::path&)>;
// One row per dialog type: the background file to delete, the exact caption its load error must
// carry, and a factory that builds the dialog from a skin and the fixture folder.
struct DialogKind {
    const char* background;
    const char* caption;
    Factory make;
};

// Covers all seven skinned dialogs, so the missing-background test runs each one through the same
// checks.
const DialogKind kDialogs[] = {
    {"single-key.png", "Single Key Dialog Load background image failed!!!",
     [](ui::DialogSkin s, const std::filesystem::path&) { return std::make_unique<SingleKeyDialog>(s); }},
    {"combo-key.png", "Combo Dialog Load background image failed!!!",
     [](ui::DialogSkin s, const std::filesystem::path&) { return std::make_unique<ComboKeyDialog>(s); }},
    {"fire-key.png", "FireKey Dialog Load background image failed!!!",
     [](ui::DialogSkin s, const std::filesystem::path&) { return std::make_unique<FireKeyDialog>(s); }},
    {"media-key.png", "Media Dialog Load background image failed!!!",
     [](ui::DialogSkin s, const std::filesystem::path&) { return std::make_unique<MediaKeyDialog>(s); }},
    {"windows-key.png", "Windows Dialog Load background image failed!!!",
     [](ui::DialogSkin s, const std::filesystem::path&) { return std::make_unique<WindowsKeyDialog>(s); }},
    {"macro-key.png", "Macro Key Dialog Load background image failed!!!",
     [](ui::DialogSkin s, const std::filesystem::path& f) {
         // Only the macro dialog needs a store path; it reads its list from record.ini in the
         // fixture folder.
         return std::make_unique<MacroChoiceDialog>(s, f / "record.ini");
     }},
    {"delay-time.png", "DelayTime Dialog Load background image failed!!!",
     [](ui::DialogSkin s, const std::filesystem::path&) { return std::make_unique<DelayDialog>(s); }},
};

// For each dialog kind, and for each of OK, Cancel and close, a fresh dialog must report its
// missing background exactly once, keep the 384x286 size, build no child controls, and still close
// on a click in the region with the right confirmed state.
TEST_F(DialogTest, MissingBackgroundShowsItsErrorAndLeavesAnEmptyDialogWhoseRegionsAnswer) {
    const struct {
        QPoint point;
        bool confirmed;
    } regions[] = {{kOkPoint, true}, {kCancelPoint, false}, {kClosePoint, false}};
    for (const DialogKind& kind : kDialogs) {
        SCOPED_TRACE(kind.background);
        // The file stays deleted for the rest of the loop, so all three region cases build the
        // dialog without its background.
        std::filesystem::remove(files.folder / kind.background);
        for (const auto& region : regions) {
            // Cleared per case so the count check afterwards proves that hovering and clicking add
            // no further message.
            messages.shown.clear();
            auto dialog = kind.make(setup(), files.folder);
            EXPECT_EQ(messages.shown, (decltype(messages.shown){{"error", kind.caption}}));
            EXPECT_FALSE(dialog->hasContent());
            EXPECT_EQ(dialog->size(), QSize(384, 286));
            EXPECT_TRUE(dialog->findChildren<QWidget*>().isEmpty());  // no controls
            dialog->show();
            dialog->hoverAt(kOkPoint);  // draws nothing, asks nothing
            dialog->clickAt(region.point);
            EXPECT_EQ(dialog->confirmed(), region.confirmed);
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(messages.shown.size(), 1u);
        }
    }
}

// With no background there is no capture control, so the tapped A is dropped and OK still gives an
// empty name rather than "A".
TEST_F(DialogTest, EmptySingleKeyDialogCapturesNothing) {
    std::filesystem::remove(files.folder / "single-key.png");
    SingleKeyDialog dialog(setup());
    showActive(dialog);
    tapKey(dialog, KEY_A, Qt::Key_A);
    dialog.clickAt(kOkPoint);
    EXPECT_EQ(dialog.confirmedName(), "");
}

// The focus belongs to a control, not to a place in the list: a row put before it leaves the
// focus where it was.
TEST_F(DialogTest, TheFocusStaysOnItsControlWhenARowComesBeforeIt) {
    // Puts focus on the Cancel row, inserts a new row at index 0, and checks the focused index now
    // points one further on, still at the row whose id is "cancel".
    DelayDialog dialog(setup());
    showActive(dialog);
    ui::FocusChain& chain = dialog.focusChain();
    // rows() is copied here, so inserting into the copy changes nothing until setRows is called.
    std::vector<ui::ControlRow> rows = chain.rows();
    const auto cancel = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.id == "cancel"; });
    ASSERT_NE(cancel, rows.end());
    chain.focusRow(static_cast<int>(cancel - rows.begin()));
    ui::ControlRow added;
    added.id = QStringLiteral("added");
    added.rect = {20, 40, 60, 60};
    rows.insert(rows.begin(), added);
    chain.setRows(rows);
    ASSERT_TRUE(chain.focused());
    EXPECT_EQ(chain.rows()[static_cast<std::size_t>(*chain.focused())].id, QStringLiteral("cancel"));
}

// Samples the canvas inside the OK and the Cancel art to show that one hover move clears OK's
// highlight and sets Cancel's, and that a Leave event clears the close box's highlight.
TEST_F(DialogTest, HoverMovesStraightFromOkToCancelAndLeavesWithThePointer) {
    DelayDialog dialog(setup());
    dialog.show();
    const auto pixel = [&](QPoint p) { return QColor(dialog.canvas().pixel(p)); };
    dialog.hoverAt(kOkPoint);
    EXPECT_TRUE(dialog.isHovered(ui::SkinnedDialog::kOk));
    EXPECT_EQ(pixel({170, 255}), kOver);
    dialog.hoverAt(kCancelPoint);
    EXPECT_FALSE(dialog.isHovered(ui::SkinnedDialog::kOk));
    EXPECT_TRUE(dialog.isHovered(ui::SkinnedDialog::kCancel));
    EXPECT_EQ(pixel({170, 255}), kNormal);
    EXPECT_EQ(pixel({372, 255}), kOver);
    dialog.hoverAt(kClosePoint);
    EXPECT_TRUE(dialog.isHovered(ui::SkinnedDialog::kClose));
    // A Leave event sent by hand stands in for the pointer leaving the window, which the offscreen
    // platform would not produce from hoverAt alone.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&dialog, &leave);
    EXPECT_FALSE(dialog.isHovered(ui::SkinnedDialog::kClose));
    EXPECT_EQ(pixel({355, 8}), kNormal);
}

// Hovers OK and moves away three times. The over-state image is missing, yet the expected messages
// list holds a single entry, so the load failure is reported once for this dialog and not on every
// hover.
TEST_F(DialogTest, MissingButtonImageIsReportedOncePerDialog) {
    std::filesystem::remove(files.folder / "button-over.png");
    MediaKeyDialog dialog(setup());
    for (int i = 0; i < 3; ++i) {
        dialog.hoverAt(kOkPoint);
        dialog.hoverAt({5, 5});
    }
    EXPECT_EQ(messages.shown, (decltype(messages.shown){{"LoadPng---Load image failed.", ""}}));
}

// Enter in the English dialog passes through the delay field and confirms; Esc in the Chinese one
// closes it with no entry. Both rely on showActive giving the dialog keyboard focus.
TEST_F(DialogTest, OkAndCancelTextsFollowTheLanguageAndEnterConfirms) {
    DelayDialog english(setup(LanguageId::EN));
    showActive(english);
    tapKey(english, KEY_ENTER, Qt::Key_Return);  // the entry field passes Enter on
    EXPECT_TRUE(english.confirmed());
    DelayDialog chinese(setup(LanguageId::CHS));
    showActive(chinese);
    tapKey(chinese, KEY_ESC, Qt::Key_Escape);
    EXPECT_FALSE(chinese.isVisible());
    EXPECT_FALSE(chinese.confirmedEntry());
}

// ---- Single key ----

TEST_F(DialogTest, SingleKeyTheLastKeyEventWins) {
    // Press Shift, press A, release A, release Shift: the last event is the Shift release, so the
    // captured name is "Shift" and not "A".
    SingleKeyDialog dialog(setup());
    showActive(dialog);
    sendKey(dialog, QEvent::KeyPress, KEY_LEFTSHIFT, Qt::Key_Shift);
    sendKey(dialog, QEvent::KeyPress, KEY_A, Qt::Key_A);
    sendKey(dialog, QEvent::KeyRelease, KEY_A, Qt::Key_A);
    sendKey(dialog, QEvent::KeyRelease, KEY_LEFTSHIFT, Qt::Key_Shift);
    EXPECT_EQ(dialog.capturedName(), "Shift");
    // confirmedName stays nullopt until OK is clicked, which separates "nothing confirmed yet"
    // from a confirmed empty key.
    EXPECT_FALSE(dialog.confirmedName());  // not yet confirmed
    dialog.clickAt(kOkPoint);
    EXPECT_EQ(dialog.confirmedName(), "Shift");
}

// Each key is tapped once into a fresh dialog. The dialog must stay open and name the key, while
// the KeySpy counts how many of the press and release events still reach the dialog's own
// handlers.
TEST_F(DialogTest, SingleKeyCapturesEnterEscAndWindowsKeysWithoutActingOnThem) {
    const struct {
        unsigned evdev;
        int qtKey;
        const char* name;
        // 2 means both events pass on, 1 means the press is swallowed and only the release passes,
        // 0 means neither passes.
        int keysReachingDialog;  // of press and release
    } cases[] = {
        {KEY_ENTER, Qt::Key_Return, "Enter", 1},  // the release passes, harmlessly
        {KEY_KPENTER, Qt::Key_Enter, "Num Enter", 1},      {KEY_ESC, Qt::Key_Escape, "Esc", 1},
        {KEY_LEFTMETA, Qt::Key_Meta, "Left Windows", 0},   {KEY_RIGHTMETA, Qt::Key_Meta, "Right Windows", 0},
        {KEY_RIGHTCTRL, Qt::Key_Control, "Right Ctrl", 2}, {KEY_KP1, Qt::Key_1, "Num 1", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SingleKeyDialog dialog(setup());
        showActive(dialog);
        // Installed after showActive, so only the tapped key's events are counted.
        KeySpy spy(&dialog);
        tapKey(dialog, c.evdev, c.qtKey);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.capturedName(), c.name);
        EXPECT_EQ(spy.keys, c.keysReachingDialog);
    }
}

// Opened with the mouse, the dialog takes the first key (with the keys held with it); once they
// are released, Enter confirms it and Esc cancels, whatever key was taken, Enter and Esc included.
TEST_F(DialogTest, SingleKeyOpenedWithTheMouseIsFinishedFromTheKeyboard) {
    // Each case taps one key, which the dialog captures, then presses a finishing key. The capture
    // ends when the first key is released, so the finishing press acts as a command and is not
    // captured.
    const struct {
        unsigned evdev;
        int qtKey;
        unsigned finishEvdev;
        int finishKey;
        std::optional<std::string> result;
    } cases[] = {
        {KEY_X, Qt::Key_X, KEY_ENTER, Qt::Key_Return, "X"},
        {KEY_ENTER, Qt::Key_Return, KEY_ENTER, Qt::Key_Return, "Enter"},
        {KEY_ESC, Qt::Key_Escape, KEY_ENTER, Qt::Key_Return, "Esc"},
        {KEY_X, Qt::Key_X, KEY_ESC, Qt::Key_Escape, std::nullopt},
    };
    for (const auto& c : cases) {
        SingleKeyDialog dialog(setup());
        showActive(dialog);
        tapKey(dialog, c.evdev, c.qtKey);
        // Traced after the tap so a failing case shows which key was captured.
        SCOPED_TRACE(dialog.capturedName());
        sendKey(dialog, QEvent::KeyPress, c.finishEvdev, c.finishKey);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.confirmedName(), c.result);
    }
}

// English names are wider than the boxes drawn for Chinese ones: each shows whole, in every
// language, instead of cut at its ends or ending in "...".
TEST_F(DialogTest, NamesShowWholeInTheirBoxes) {
    // Checks the widest name in the single-key label and every entry of the Windows list, in all
    // three languages, against the width available to it.
    for (LanguageId language : {LanguageId::EN, LanguageId::CHS, LanguageId::CHT}) {
        SCOPED_TRACE(static_cast<int>(language));
        SingleKeyDialog single(setup(language));
        showActive(single);
        tapKey(single, KEY_LEFTMETA, Qt::Key_Meta);
        for (QLabel* label : single.findChildren<QLabel*>()) {
            if (label->text() != QStringLiteral("Left Windows")) continue;
            // horizontalAdvance is the text's drawn width; it must fit within the label's contents
            // rectangle, so it is neither clipped nor elided.
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->contentsRect().width());
        }
        WindowsKeyDialog windows(setup(language));
        showActive(windows);
        // Clicks the Windows dialog's chooser box to open its list.
        windows.clickAt({60, 135});
        QListWidget* list = windows.chooser().list();
        ASSERT_TRUE(list);
        for (int i = 0; i < list->count(); ++i) {
            const QString entry = list->item(i)->text();
            // The 4-pixel allowance leaves room for the item's inner margin inside the viewport.
            EXPECT_LE(QFontMetrics(list->font()).horizontalAdvance(entry), list->viewport()->width() - 4)
                << entry.toStdString();
        }
    }
}

// A box captioned "Warning" carries the warning icon; every other box the information icon.
TEST(MessageBoxTest, WarningCaptionShowsTheWarningIcon) {
    // An empty caption and any caption other than "Warning" both get the information icon.
    const struct {
        const char* caption;
        QMessageBox::Icon icon;
    } cases[] = {{"Warning", QMessageBox::Warning}, {"", QMessageBox::Information}, {"Info", QMessageBox::Information}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        std::optional<QMessageBox::Icon> shown;
        // Queued before show() so it runs inside the modal box's event loop. It records the icon
        // and accepts the box; without the accept, show() would block and the loop would never
        // continue.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->icon();
                box->accept();
            }
        });
        platform::QtMessageBox().show("text", c.caption);
        EXPECT_EQ(shown, c.icon);
    }
}

// A Z is captured in each case. Only OK returns it, while Cancel and the close box both return
// nullopt.
TEST_F(DialogTest, SingleKeyResultOnEveryWayOut) {
    const struct {
        QPoint point;
        std::optional<std::string> result;
    } cases[] = {{kOkPoint, "Z"}, {kCancelPoint, std::nullopt}, {kClosePoint, std::nullopt}};
    for (const auto& c : cases) {
        SingleKeyDialog dialog(setup());
        showActive(dialog);
        tapKey(dialog, KEY_Z, Qt::Key_Z);
        dialog.clickAt(c.point);
        EXPECT_EQ(dialog.confirmedName(), c.result);
    }
    // Never shown and given no key: OK still confirms, with an empty name rather than nullopt.
    SingleKeyDialog untouched(setup());
    untouched.clickAt(kOkPoint);
    EXPECT_EQ(untouched.confirmedName(), "");  // encodes as an empty key
}

// ---- Combo key ----

TEST_F(DialogTest, ComboKeysGoOnlyToTheFieldWithTheFocus) {
    // No key field has focus at first, so the A is dropped. After that, keys go only into the
    // focused field, and with each field the last key wins.
    ComboKeyDialog dialog(setup());
    showActive(dialog);
    tapKey(dialog, KEY_A, Qt::Key_A, "a");
    EXPECT_EQ(dialog.keys().key1Name, "");
    EXPECT_EQ(dialog.keys().key2Name, "");
    dialog.keyField(1)->setFocus();
    tapKey(dialog, KEY_B, Qt::Key_B, "b");
    // Tab here is taken as a key name, so focus stays on the second field instead of moving to the
    // next control.
    tapKey(dialog, KEY_TAB, Qt::Key_Tab, "\t");  // captured, not a focus move
    EXPECT_EQ(dialog.keys().key1Name, "");
    EXPECT_EQ(dialog.keys().key2Name, "Tab");
    EXPECT_EQ(dialog.keyField(1)->text(), "Tab");
    dialog.keyField(0)->setFocus();
    // Enter is captured into the first field as a name and does not confirm; the dialog stays
    // open.
    tapKey(dialog, KEY_ENTER, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.keyField(0)->text(), "Enter");
    EXPECT_EQ(dialog.keys().key2Name, "Tab");
    tapKey(dialog, KEY_ESC, Qt::Key_Escape);  // also with no field focused, Esc does not close
    EXPECT_TRUE(dialog.isVisible());
    dialog.clickAt(kOkPoint);
    // The first field last took Esc, which replaced the earlier Enter, while the modifier stays
    // unchosen as "".
    const std::optional<ComboKeys> keys = dialog.confirmedKeys();
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->modifierName, "");
    EXPECT_EQ(keys->key1Name, "Esc");
}

// Clicking the box at (60, 75) opens an 8-entry modifier list. While it is open both key fields
// are disabled and focus moves to the dialog, so a key tap goes into neither field.
TEST_F(DialogTest, ComboModifierListChoosesAndCannotBeEmptied) {
    ComboKeyDialog dialog(setup());
    showActive(dialog);
    dialog.keyField(0)->setFocus();
    dialog.clickAt({60, 75});
    QListWidget* list = dialog.modifierBox().list();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 8);
    EXPECT_EQ(list->item(0)->text(), "Left Ctrl");
    EXPECT_EQ(list->item(7)->text(), "Right Win");
    EXPECT_FALSE(dialog.keyField(0)->isEnabled());
    EXPECT_FALSE(dialog.keyField(1)->isEnabled());
    tapKey(dialog, KEY_A, Qt::Key_A);  // the focus went to the dialog
    EXPECT_EQ(dialog.keys().key1Name, "");
    hoverEntry(*list, 3);
    EXPECT_EQ(list->currentRow(), 3);  // selected, not chosen
    EXPECT_EQ(dialog.keys().modifierName, "");
    // Row 4 is "Right Ctrl": choosing it sets the name and the index, shows it in the box, closes
    // the list and enables the fields again.
    clickEntry(*list, 4);
    EXPECT_EQ(dialog.keys().modifierName, "Right Ctrl");
    EXPECT_EQ(dialog.modifierIndex(), 4);
    EXPECT_EQ(dialog.modifierBox().shown(), "Right Ctrl");
    EXPECT_FALSE(dialog.modifierBox().isOpen());
    EXPECT_TRUE(dialog.keyField(0)->isEnabled());
    // Closing the list by clicking its box again or by clicking elsewhere leaves the chosen
    // modifier as it was and enables the fields again.
    for (const QPoint elsewhere : {QPoint{60, 75}, QPoint{300, 100}}) {  // the box again, or elsewhere
        dialog.clickAt({60, 75});
        ASSERT_TRUE(dialog.modifierBox().isOpen());
        dialog.clickAt(elsewhere);
        EXPECT_FALSE(dialog.modifierBox().isOpen());
        EXPECT_TRUE(dialog.keyField(1)->isEnabled());
    }
    EXPECT_EQ(dialog.keys().modifierName, "Right Ctrl");
}

// ---- Fire key ----

TEST_F(DialogTest, FireKeyFreshOkReturnsTheStartingValues) {
    // Clicks OK without showing the dialog or touching anything, so the result holds only the
    // starting values.
    FireKeyDialog dialog(setup());
    dialog.clickAt(kOkPoint);
    const std::optional<FireKeyChoice> choice = dialog.confirmedChoice();
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->chosenIndex, 0);
    EXPECT_EQ(choice->chosenText, "A");
    EXPECT_EQ(fireKeyCodeOf(choice->chosenIndex), 0x04);
    EXPECT_EQ(choice->fireSpeedValue, 32);
    EXPECT_EQ(choice->fireCountValue, 1);
}

// On a screen smaller than the dialog the dialog is scaled down whole: its fields stand where
// its art says, scaled, in a scaled font, and a real click at the scaled OK confirms it.
TEST_F(DialogTest, ADialogOnAScreenSmallerThanItselfIsScaledWhole) {
    // Records the speed field's geometry and font at full size, then fits the dialog into 300x220.
    // The factor is min(300/384, 220/286) ≈ 0.769, which gives 384 × 0.769 ≈ 295 wide and 286 ×
    // 0.769 = 220 high.
    FireKeyDialog dialog(setup());
    showActive(dialog);  // on the tests' large screen: as drawn
    const QRect field = dialog.speedField()->geometry();
    const int fontSize = dialog.speedField()->font().pixelSize();
    ASSERT_GT(fontSize, 0);
    dialog.fitInto(QRect(0, 0, 300, 220));
    const ui::SurfaceScale& scale = dialog.surfaceScale();
    ASSERT_LT(scale.factor(), 1.0);
    EXPECT_EQ(dialog.size(), QSize(295, 220));
    EXPECT_EQ(dialog.speedField()->geometry(), scale.toWindow(field));
    EXPECT_EQ(dialog.speedField()->font().pixelSize(), scale.toWindow(fontSize));
    // A real mouse click at the scaled position of the OK point must still confirm, so hit-testing
    // maps window coordinates back through the scale.
    QTest::mouseClick(&dialog, Qt::LeftButton, {}, scale.toWindow(QRect(kOkPoint, QSize(1, 1))).topLeft());
    EXPECT_TRUE(dialog.confirmedChoice());
}

// Speed text is checked only when focus leaves the field. In these cases a value below 5 or above
// 200, or an empty field, is reset to 5, while 5 and 200 are kept, so the accepted range runs from
// 5 to 200 inclusive.
TEST_F(DialogTest, FireSpeedIsCorrectedWhenTheFieldIsLeft) {
    const struct {
        const char* typed;
        const char* shown;
        int speed;
    } cases[] = {{"3", "5", 5}, {"300", "5", 5}, {"", "5", 5}, {"200", "200", 200}, {"5", "5", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        FireKeyDialog dialog(setup());
        showActive(dialog);
        dialog.speedField()->setFocus();
        dialog.speedField()->setText(c.typed);
        EXPECT_EQ(dialog.choice().fireSpeedValue, 32);  // typing only repaints
        // Moving focus to the count field is what triggers the check.
        dialog.countField()->setFocus();
        EXPECT_EQ(dialog.speedField()->text(), c.shown);
        EXPECT_EQ(dialog.choice().fireSpeedValue, c.speed);
    }
}

// Clicking OK while the field still holds "3" keeps the last accepted speed, 32, instead of taking
// the typed text.
TEST_F(DialogTest, FireOkKeepsTheLastAcceptedSpeed) {
    FireKeyDialog dialog(setup());
    showActive(dialog);
    dialog.speedField()->setFocus();
    dialog.speedField()->setText("3");
    dialog.clickAt(kOkPoint);
    EXPECT_EQ(dialog.confirmedChoice()->fireSpeedValue, 32);
}

// The count field is checked on each edit, without a focus change. In these cases 300 goes back to
// 1, empty stays empty and counts as 0, and values from 0 to 255 are kept.
TEST_F(DialogTest, FireCountIsCorrectedAtOnce) {
    const struct {
        const char* typed;
        const char* shown;
        int count;
    } cases[] = {{"300", "1", 1}, {"", "", 0}, {"0", "0", 0}, {"255", "255", 255}, {"7", "7", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        FireKeyDialog dialog(setup());
        dialog.countField()->setText(c.typed);
        EXPECT_EQ(dialog.countField()->text(), c.shown);
        EXPECT_EQ(dialog.choice().fireCountValue, c.count);
    }
}

// The fire-key list has 61 entries, and opening it disables the fields. A wheel event sent to the
// dialog scrolls the list.
TEST_F(DialogTest, FireKeyListChoosesScrollsAndLocksTheFields) {
    FireKeyDialog dialog(setup());
    showActive(dialog);
    dialog.clickAt({60, 75});
    QListWidget* list = dialog.chooser().list();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count(), 61);
    EXPECT_FALSE(dialog.speedField()->isEnabled());
    // One notch down (angle delta -120). The expected bar value of 3 matches Qt's default of three
    // lines per notch with item-based scrolling.
    QWheelEvent down({300, 100}, dialog.mapToGlobal(QPoint{300, 100}), {}, {0, -120}, Qt::NoButton, {},
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&dialog, &down);
    EXPECT_EQ(list->verticalScrollBar()->value(), 3);
    // Row 39 must be scrolled into view first; otherwise its visual rectangle lies outside the
    // viewport and clickEntry would miss it.
    list->scrollToItem(list->item(39));
    clickEntry(*list, 39);
    EXPECT_EQ(dialog.choice().chosenText, "R-CTRL");
    EXPECT_EQ(fireKeyCodeOf(dialog.choice().chosenIndex), 0xE4);
    EXPECT_TRUE(dialog.speedField()->isEnabled());
    EXPECT_TRUE(dialog.countField()->isEnabled());
}

// ---- Multimedia and Windows functions ----

TEST_F(DialogTest, ListChoiceStartsOnTheFirstItemInTheLanguage) {
    // Each dialog starts with index 0 chosen, and that item's text is in the dialog's language, so
    // OK with no change returns index 0 and that text.
    const struct {
        std::function<std::unique_ptr<ListChoiceDialog>(ui::DialogSkin)> make;
        LanguageId language;
        const char* text;
    } cases[] = {
        {[](ui::DialogSkin s) { return std::make_unique<MediaKeyDialog>(s); }, LanguageId::EN, "Next"},
        {[](ui::DialogSkin s) { return std::make_unique<MediaKeyDialog>(s); }, LanguageId::CHS, "下一首"},
        {[](ui::DialogSkin s) { return std::make_unique<WindowsKeyDialog>(s); }, LanguageId::EN, "Multimedia Player"},
        {[](ui::DialogSkin s) { return std::make_unique<WindowsKeyDialog>(s); }, LanguageId::CHT, "打開多媒體播放器"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto dialog = c.make(setup(c.language));
        EXPECT_EQ(dialog->chooser().shown().toStdString(), c.text);
        dialog->clickAt(kOkPoint);
        ASSERT_TRUE(dialog->confirmedChoice());
        EXPECT_EQ(dialog->confirmedChoice()->chosenIndex, 0);
        EXPECT_EQ(dialog->confirmedChoice()->chosenText, c.text);
    }
    // Fixed table value for media index 0, checked alongside the dialog results.
    EXPECT_EQ(mediaUsageOf(0), 0xB5);
}

// Opens the Windows list, scrolls to the bottom and checks that row 10, the last, lies inside both
// the viewport and the dialog. Hovering row 6 selects it, and clicking chooses it.
TEST_F(DialogTest, WindowsListReachesItsLastItemInsideTheDialog) {
    WindowsKeyDialog dialog(setup());
    showActive(dialog);
    dialog.clickAt({60, 135});
    QListWidget* list = dialog.chooser().list();
    ASSERT_TRUE(list);
    EXPECT_LE(list->geometry().bottom(), dialog.height() - 1);
    list->scrollToBottom();
    // Lets the scroll take effect before the item rectangles are read.
    QCoreApplication::processEvents();
    const QRect last = list->visualItemRect(list->item(10));
    EXPECT_GE(last.top(), 0);
    EXPECT_LE(last.bottom(), list->viewport()->height());
    EXPECT_LT(list->viewport()->mapTo(&dialog, last.bottomLeft()).y(), dialog.height());
    hoverEntry(*list, 6);
    EXPECT_EQ(list->currentRow(), 6);
    clickEntry(*list, 6);
    EXPECT_EQ(dialog.choice().chosenText, "Browser-Back");
    EXPECT_EQ(windowsUsageOf(dialog.choice().chosenIndex), 0x24);
    // The Windows choice maps to a usage and a high byte, both looked up from the chosen index.
    EXPECT_EQ(windowsUsageHighOf(dialog.choice().chosenIndex), 0x02);
    dialog.clickAt(kCancelPoint);
    EXPECT_FALSE(dialog.confirmedChoice());  // the caller keeps the button as it was
}

// Each chooser's list opens below its box and stays on the dialog's panel: it covers neither OK
// nor Cancel and does not run past the panel's frame, in the widest language and with a long store.
TEST_F(DialogTest, ChooserListsStayOnTheDialogPanel) {
    // Writes twelve macro sections with long names, so the macro list is as long and as wide as
    // the other lists. The stream is closed before any dialog reads the file.
    const auto store = files.folder / "record.ini";
    std::ofstream out(store);
    for (int i = 1; i <= 12; ++i) out << "[Macro number " << i << " with a long name]\nItemCount=0\n";
    out.close();
    const struct {
        const char* name;
        std::function<std::unique_ptr<ui::SkinnedDialog>(ui::DialogSkin)> make;
        QPoint box;
    } cases[] = {
        {"combo", [](ui::DialogSkin s) { return std::make_unique<ComboKeyDialog>(s); }, {60, 75}},
        {"fire", [](ui::DialogSkin s) { return std::make_unique<FireKeyDialog>(s); }, {60, 75}},
        {"media", [](ui::DialogSkin s) { return std::make_unique<MediaKeyDialog>(s); }, {60, 135}},
        {"windows", [](ui::DialogSkin s) { return std::make_unique<WindowsKeyDialog>(s); }, {60, 135}},
        {"macro", [store](ui::DialogSkin s) { return std::make_unique<MacroChoiceDialog>(s, store); }, {60, 135}},
    };
    const QRect panel = ui::toQRect(layout::kDialogPanel);
    const QRect ok = ui::toQRect(layout::kDialogOk);
    const QRect cancel = ui::toQRect(layout::kDialogCancel);
    // English and Traditional Chinese are the two languages checked, so each list is placed with
    // the widest text.
    for (const LanguageId language : {LanguageId::EN, LanguageId::CHT}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(static_cast<int>(language)));
            auto dialog = c.make(setup(language));
            showActive(*dialog);
            dialog->clickAt(c.box);
            // Each dialog holds a single list, so the first QListWidget found is the open
            // chooser's.
            const QListWidget* list = dialog->findChild<QListWidget*>();
            ASSERT_TRUE(list);
            const QRect place = list->geometry();
            EXPECT_TRUE(panel.contains(place))
                << place.x() << "," << place.y() << " " << place.width() << "x" << place.height();
            EXPECT_FALSE(place.intersects(ok));
            EXPECT_FALSE(place.intersects(cancel));
            // The list's top must lie no more than 20 pixels below the click point inside the box.
            EXPECT_LE(place.top() - c.box.y(), 20);  // right below its box
        }
    }
}

// ---- Macro ----

TEST_F(DialogTest, MacroDialogDefaultsWithoutAStore) {
    // No record.ini exists, so the list opens empty, and OK returns macro 0, repeat mode 1 and an
    // empty name.
    MacroChoiceDialog dialog(setup(), files.folder / "record.ini");
    showActive(dialog);
    dialog.clickAt({60, 135});
    ASSERT_TRUE(dialog.chooser().list());
    EXPECT_EQ(dialog.chooser().list()->count(), 0);
    dialog.clickAt(kOkPoint);
    const std::optional<MacroChoice> choice = dialog.confirmedChoice();
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->selectedMacro, 0);
    EXPECT_EQ(choice->repeatMode, 1);
    EXPECT_EQ(choice->selectedName, "");
}

// Each click on box i sets the repeat mode to i + 1 and ticks that box alone. Clicking box 2 twice
// leaves it ticked, so a second click does not untick it.
TEST_F(DialogTest, MacroRepeatModeTicksOneBox) {
    MacroChoiceDialog dialog(setup(), files.folder / "record.ini");
    const auto ticked = [&](int i) {
        const layout::Rect box = layout::macroRepeatBox(i);
        // Samples the canvas 8 pixels inside the box's top-left corner, where the tick colour is
        // drawn.
        return QColor(dialog.canvas().pixel(box.left + 8, box.top + 8)) == kTick;
    };
    EXPECT_TRUE(ticked(0));
    const struct {
        int box;
        int mode;
    } clicks[] = {{2, 3}, {2, 3}, {0, 1}, {1, 2}};
    for (const auto& c : clicks) {
        const layout::Rect box = layout::macroRepeatBox(c.box);
        dialog.clickAt({box.left + 4, box.top + 4});
        EXPECT_EQ(dialog.choice().repeatMode, c.mode);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(ticked(i), i == c.box) << "box " << i;
    }
}

// The list is rebuilt from the file each time it opens, so a section added after the first opening
// shows up at the next one.
TEST_F(DialogTest, MacroListIsReadFromTheStoreAtEachOpening) {
    const auto store = files.folder / "record.ini";
    std::ofstream(store) << "[Burst]\nItemCount=0\n[Reload]\nItemCount=0\n";
    MacroChoiceDialog dialog(setup(), store);
    showActive(dialog);
    dialog.clickAt({60, 135});
    ASSERT_EQ(dialog.chooser().list()->count(), 2);
    dialog.clickAt({60, 135});  // closes
    // Appended while the list is closed; the dialog has already read the file once, at the first
    // opening.
    std::ofstream(store, std::ios::app) << "[Spray]\nItemCount=0\n";
    dialog.clickAt({60, 135});
    QListWidget* list = dialog.chooser().list();
    ASSERT_EQ(list->count(), 3);
    clickEntry(*list, 2);
    const layout::Rect box = layout::macroRepeatBox(1);
    dialog.clickAt({box.left + 4, box.top + 4});
    dialog.clickAt(kOkPoint);
    const std::optional<MacroChoice> choice = dialog.confirmedChoice();
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->selectedMacro, 2);  // macro 3
    EXPECT_EQ(choice->repeatMode, 2);     // stored as 1
    EXPECT_EQ(choice->selectedName, "Spray");
}

// ---- Delay ----

TEST_F(DialogTest, DelayReturnsTheTypedTextAndItsValue) {
    // Only digits get into the delay field. The text is returned as typed, leading zero included,
    // while the value is its number: "0150" gives 150, and "1a2" keeps "12", which gives 12.
    const struct {
        const char* typed;
        const char* text;
        int value;
    } cases[] = {{"", "", 0},
                 {"5", "5", 5},
                 {"12000", "12000", 12000},
                 {"0150", "0150", 150},
                 {"1a2", "12", 12}};  // digits only
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        DelayDialog dialog(setup());
        showActive(dialog);
        // keyClicks types character by character, so the field's input filter sees each key, and
        // the letter in "1a2" is dropped.
        QTest::keyClicks(dialog.field(), c.typed);
        dialog.clickAt(kOkPoint);
        const std::optional<DelayEntry> entry = dialog.confirmedEntry();
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->delayText, c.text);
        EXPECT_EQ(entry->delayValue, c.value);
    }
}

// ---- Keyboard ----

// From the keyboard, Space arms the capture; it takes every key pressed after the Space is
// released, Tab and Esc included, until the keys held down are all up again.
TEST(CaptureArming, TakesTheKeysFromSpaceReleaseUntilAllAreUp) {
    // Each stroke is a key name, press or release, and whether the arming lets the capture take
    // it.
    struct Stroke {
        const char* name;
        bool press;
        bool taken;
    };
    const std::vector<Stroke> strokes{
        {"Tab", true, false},       {"Tab", false, false},  // not armed yet: the dialog's own
        {"Space", false, true},                             // the arming Space's release
        {"Left Shift", true, true}, {"Tab", true, true},
        {"Tab", false, true},       {"Left Shift", false, true},  // the last key up ends it
        {"Esc", true, false},
    };
    // false means the dialog was opened from the keyboard, so nothing is taken until arm() is
    // called.
    ui::CaptureArming arming(false);
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        // Armed just before the Space release, the way a Space press on a key field would arm it.
        if (i == 2) arming.arm();
        SCOPED_TRACE(std::to_string(i) + " " + strokes[i].name);
        EXPECT_EQ(arming.takes({strokes[i].name, strokes[i].press}), strokes[i].taken);
    }
    // Opened with the mouse, the capture takes keys from the start, with no arming.
    ui::CaptureArming pointer(true);  // opened with the mouse: every key, always
    EXPECT_TRUE(pointer.takes({"Tab", true}));
}

// The Windows dialog's "Multimedia Player" is cut short in its name box; a screen reader and the tip
// get it whole.
TEST_F(DialogTest, ACutChoiceIsWholeInItsAccessibleValue) {
    // Choosing "Multimedia Player" cuts its text in the name box. The first focus-chain row, the
    // chooser, still carries the full text as its value.
    WindowsKeyDialog dialog(setup());
    showActive(dialog);
    dialog.clickAt({60, 135});
    QListWidget* list = dialog.chooser().list();
    ASSERT_TRUE(list);
    const auto found = list->findItems(QStringLiteral("Multimedia Player"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
    EXPECT_TRUE(dialog.chooser().textCut());
    EXPECT_EQ(dialog.focusChain().rows().front().valueText, QStringLiteral("Multimedia Player"));
}

// Opened from the keyboard, the combo dialog's key fields are Tab stops that only capture
// after Space: Tab moves on, Space then Tab names Tab, and the next Tab moves on again.
TEST_F(DialogTest, ComboFromTheKeyboardCapturesOnlyOnceArmed) {
    // The KeyboardAction guard is alive only while the dialog is built, and the dialog is then
    // treated as opened from the keyboard. Showing it after the guard ends does not change that.
    std::unique_ptr<ComboKeyDialog> dialog;
    {
        const ui::KeyboardAction keyboard;
        dialog = std::make_unique<ComboKeyDialog>(setup());
    }
    showActive(*dialog);
    ui::FocusChain& chain = dialog->focusChain();
    ASSERT_EQ(chain.focused(), 0);  // the modifier chooser
    // Not armed yet: Tab moves focus from the chooser to the first key field and captures nothing.
    tapKey(*dialog, KEY_TAB, Qt::Key_Tab, "\t");
    ASSERT_EQ(QApplication::focusWidget(), dialog->keyField(0));
    EXPECT_EQ(dialog->keys().key1Name, "");
    // Space arms the capture, so the following Tab is taken as the key name and focus stays on the
    // field.
    tapKey(*dialog, KEY_SPACE, Qt::Key_Space, " ");
    tapKey(*dialog, KEY_TAB, Qt::Key_Tab, "\t");
    EXPECT_EQ(dialog->keys().key1Name, "Tab");
    EXPECT_EQ(QApplication::focusWidget(), dialog->keyField(0));
    // The Tab's release ended that capture, so this Tab moves on to the second field again.
    tapKey(*dialog, KEY_TAB, Qt::Key_Tab, "\t");
    EXPECT_EQ(QApplication::focusWidget(), dialog->keyField(1));
    tapKey(*dialog, KEY_ENTER, Qt::Key_Return);  // not armed: Enter is OK
    const std::optional<ComboKeys> keys = dialog->confirmedKeys();
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->key1Name, "Tab");
}

}  // namespace
}  // namespace tarvik::test
