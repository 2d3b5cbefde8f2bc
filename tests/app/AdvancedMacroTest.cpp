// The Advanced page's macro area driven as a user would: key events sent to the window while
// recording, clicks on its regions and lists, the delay dialog answered by typing.
#include <gtest/gtest.h>

#include <QMenu>

#include "AdvancedFixture.h"
#include "macros/MacroSlot.h"

namespace tarvik::test {
namespace {

namespace L = layout;
using Lines = std::vector<std::string>;
using Shown = std::pair<std::string, std::string>;

// Counts the key events that reach the window's widget after the key filter.
class KeySpy : public QObject {
public:
    // Installs the spy as an event filter on the target, so it sees each event before the target's
    // own handler does.
    explicit KeySpy(QObject* target) { target->installEventFilter(this); }
    int presses = 0, releases = 0;

protected:
    // Returning false lets every event go on to the widget; each bool comparison adds 1 only for
    // its own event type, so other events leave both counts unchanged.
    bool eventFilter(QObject*, QEvent* event) override {
        presses += event->type() == QEvent::KeyPress;
        releases += event->type() == QEvent::KeyRelease;
        return false;
    }
};

class AdvancedMacro : public ::testing::Test {
protected:
    // Every test starts with the window open and "Macro1" created and selected; the messages from
    // that setup are cleared, so each test compares only the messages it causes.
    void SetUp() override {
        rig.open();
        rig.newMacro("Macro1");
        rig.messages.shown.clear();
    }
    // Starts a recording with a click on the Start region, and ends this helper if no recording
    // began.
    void startRecording() {
        rig.click(L::kStartRecording);
        ASSERT_TRUE(rig.macros().recording());
    }
    AdvancedRig rig;
};

// Each case feeds its strokes to a new recording of the same "Macro1" and expects exactly its own
// lines, so the test relies on a new recording replacing the lines the previous case left.
TEST_F(AdvancedMacro, RecordedKeystrokesBecomeLines) {
    struct Stroke {
        unsigned key;
        bool press, repeat;
        // The time stamp defaults to 0, and only the X11 case gives times: a release and a press
        // that share a stamp (600, 633) count as a repeat, not as two strokes.
        quint64 time = 0;
    };
    struct Case {
        const char* name;
        std::vector<Stroke> strokes;
        Lines lines;
    };
    const Case cases[] = {
        {"a held key gives one press line",
         {{kKeyA, true, false}, {kKeyA, true, true}, {kKeyA, true, true}, {kKeyA, false, false}},
         {"A   Dn", "50 ms", "A   Up"}},
        {"A then B gives seven lines",
         {{kKeyA, true, false}, {kKeyA, false, false}, {kKeyB, true, false}, {kKeyB, false, false}},
         {"A   Dn", "50 ms", "A   Up", "50 ms", "B   Dn", "50 ms", "B   Up"}},
        {"a key pressed before the recording leaves no release line",
         {{kEnter, false, false}, {kKeyA, true, false}},
         {"A   Dn"}},
        {"X11 repeats a held key as unmarked release and press pairs with one time stamp",
         {{kKeyA, true, false, 100},
          {kKeyA, false, false, 600},
          {kKeyA, true, false, 600},
          {kKeyA, false, false, 633},
          {kKeyA, true, false, 633},
          {kKeyA, false, false, 700}},
         {"A   Dn", "50 ms", "A   Up"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startRecording();
        for (const Stroke& s : c.strokes) {
            // Presses pass the repeat flag; releases never carry one, as in the X11 case.
            if (s.press) rig.press(s.key, s.repeat, 0, s.time);
            else rig.release(s.key, 0, s.time);
        }
        // The last release waits a moment for a repeat press that does not come.
        (void)QTest::qWaitFor([&] { return rig.lines() == c.lines; }, 2000);
        // The macro's stored lines and the lines the list widget shows must both match.
        EXPECT_EQ(rig.lines(), c.lines);
        EXPECT_EQ(rig.shownLines(), c.lines);
        // Stopping after each case lets the next startRecording begin again.
        rig.click(L::kStopRecording);
    }
}

TEST_F(AdvancedMacro, RecordingSwallowsKeyDownsAndShowsItsTitleUntilCtrlBreak) {
    const QString title = rig.window->windowTitle();
    // The frameless window shows its title in the title bar's free strip.
    const QRect strip(L::kTitleNote.left, L::kTitleNote.top, L::kTitleNote.width(), L::kTitleNote.height());
    // The strip's pixels before recording are the baseline: they must differ while recording and
    // match again after Ctrl+Break.
    const QImage plainStrip = rig.window->canvas().copy(strip);
    startRecording();
    EXPECT_EQ(rig.window->windowTitle(), QStringLiteral("Press Ctrl+Break key to stop recording"));
    EXPECT_NE(rig.window->canvas().copy(strip), plainStrip);
    // The spy is installed after recording starts, so it counts only the key events the recording
    // lets through.
    KeySpy spy(rig.window.get());
    rig.press(kEsc, false, Qt::Key_Escape);  // would hide the window
    rig.release(kEsc, Qt::Key_Escape);
    EXPECT_TRUE(rig.window->isVisible());
    // The Esc press is swallowed while recording but its release still passes, which gives 0
    // presses and 1 release.
    EXPECT_EQ(spy.presses, 0);
    EXPECT_EQ(spy.releases, 1);

    // Ctrl comes first, then Pause: the Pause press with Ctrl held stops the recording before
    // either key is released.
    rig.press(kLeftCtrl);
    rig.press(kPause);
    EXPECT_FALSE(rig.macros().recording());
    EXPECT_EQ(rig.window->windowTitle(), title);
    EXPECT_EQ(rig.window->canvas().copy(strip), plainStrip);
    // The Ctrl press of Ctrl+Break is not left in the macro.
    EXPECT_EQ(rig.lines(), (Lines{"Esc   Dn", "50 ms", "Esc   Up"}));
    // One note per action: Start when recording began, Stop when Ctrl+Break ended it.
    EXPECT_EQ(rig.messages.shown, (std::vector<Shown>{{"Start Recording", ""}, {"Stop Recording", ""}}));
    rig.release(kPause);
    rig.release(kLeftCtrl);
    // Lets queued events run after the releases, before the next press is checked.
    QCoreApplication::processEvents();
    rig.press(kKeyA);
    EXPECT_EQ(spy.presses, 1) << "keys pass again once the recording stopped";
    // The A press after the stop adds no line, so the macro still holds only the three Esc lines.
    EXPECT_EQ(rig.lines().size(), 3u);
}

TEST_F(AdvancedMacro, StopWithoutARecordingWarns) {
    const Shown stop{"Stop Recording", ""};
    const Shown warning{"It doesn’t start recording, unnecessary to press Stop key!", "Warning"};
    rig.click(L::kStopRecording);
    // With no recording, Stop shows its note and then the warning. During a recording, the first
    // Stop shows only the note, and the second Stop finds no recording and shows both.
    EXPECT_EQ(rig.messages.shown, (std::vector<Shown>{stop, warning}));
    rig.messages.shown.clear();
    startRecording();
    rig.click(L::kStopRecording);
    rig.click(L::kStopRecording);
    EXPECT_EQ(rig.messages.shown, (std::vector<Shown>{{"Start Recording", ""}, stop, stop, warning}));
}

// A bare rig with no macro created, so the name field is blank when Start is clicked.
TEST(AdvancedMacroEmpty, StartWithNoMacroWarnsAndInstallsNothing) {
    AdvancedRig rig;
    rig.open();
    const QString title = rig.window->windowTitle();
    rig.click(L::kStartRecording);
    EXPECT_EQ(rig.messages.shown, (std::vector<Shown>{{"Macro name is blank", "Warning"}}));
    EXPECT_FALSE(rig.macros().recording());
    EXPECT_EQ(rig.window->windowTitle(), title);
}

TEST_F(AdvancedMacro, KeysWithNoMacroSelectedAreDropped) {
    rig.newMacro("Macro2");
    startRecording();
    // Deleting during a recording leaves one macro but none selected.
    rig.click(L::kMacroDelete);  // nothing is selected afterwards; one macro is left
    ASSERT_FALSE(rig.editor().selectedMacro());
    rig.press(kKeyA);
    rig.release(kKeyA);
    // With no macro selected the keys are dropped, yet the recording stays on.
    EXPECT_TRUE(rig.lines().empty());
    EXPECT_TRUE(rig.macros().recording());
}

TEST(AdvancedMacroEmpty, ClickEventIntoAnEmptyListNeedsASelectedMacro) {
    // Runs once with a selected macro and once without, and each pass builds its own rig.
    for (const bool withMacro : {true, false}) {
        SCOPED_TRACE(withMacro ? "a selected macro" : "no macro");
        AdvancedRig rig;
        rig.open();
        if (withMacro) rig.newMacro("Macro1");
        rig.insertMouseEvent(0);  // "L-Button Click"
        const Lines inserted{"L-Button   Dn", "50 ms", "L-Button   Up", "50 ms"};
        // Choice 0 inserts its four lines only when a macro is selected, but the header shows the
        // choice either way.
        EXPECT_EQ(rig.lines(), withMacro ? inserted : Lines{});
        EXPECT_EQ(rig.editor().mouseEventHeader(), "L-Button Click");
        // The mouse-event list is gone only once queued events have run.
        QCoreApplication::processEvents();
        EXPECT_EQ(rig.macros().mouseEventList(), nullptr) << "the list closes after a choice";
    }
}

TEST_F(AdvancedMacro, DelayDialogAnswerBecomesTheLine) {
    struct Case {
        std::optional<QString> typed;  // nullopt: Cancel
        std::string line;
    };
    // The test expects these mappings: "5" rises to "20 ms", "12000" falls to "10000 ms", "0150"
    // keeps its leading zero, and Cancel leaves the inserted "50 ms".
    const Case cases[] = {{"5", "20 ms"}, {"12000", "10000 ms"}, {"0150", "0150 ms"}, {std::nullopt, "50 ms"}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.typed.value_or("Cancel").toStdString());
        // Each case gets a new macro, so the delay line is always at row 1.
        rig.newMacro("Delay" + std::to_string(i));  // a new macro starts with an empty list
        rig.insertMouseEvent(3);                    // "L-Button   Dn" then "50 ms"
        ASSERT_EQ(rig.lines(), (Lines{"L-Button   Dn", "50 ms"}));
        // Sets what the fake dialog will type, or nullopt to cancel, before the double click opens
        // it.
        rig.delayTyped = c.typed;
        rig.doubleClickEventLine(1);
        EXPECT_EQ(rig.lines().at(1), c.line);
        EXPECT_EQ(rig.shownLines().at(1), c.line);
    }
    // Row 0 is an event line, so double-clicking it must leave the dialog count unchanged.
    const int opened = rig.delayDialogs;
    rig.doubleClickEventLine(0);  // an event line asks nothing
    EXPECT_EQ(rig.delayDialogs, opened);
}

TEST_F(AdvancedMacro, ContextMenuDeletesTheLineUnderThePointer) {
    rig.insertMouseEvent(0);
    QListWidget* list = rig.macros().eventList();
    // Row 2 is "L-Button   Up" among the four lines of choice 0.
    const QPoint at = rig.eventLineCentre(2);
    // The event carries the list-local point and the matching global point, as a real right click
    // would.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(list->viewport(), &menuEvent);
    ASSERT_NE(rig.macros().eventMenu(), nullptr);
    const QList<QAction*> actions = rig.macros().eventMenu()->actions();
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Delete"));
    // Delete removes the row under the pointer, which leaves the two pauses next to each other.
    actions[0]->trigger();
    EXPECT_EQ(rig.lines(), (Lines{"L-Button   Dn", "50 ms", "50 ms"}));
}

TEST_F(AdvancedMacro, NewChecksCountAndNamesAndShowsTheNewMacrosLoopCount) {
    // Typing 5 first shows that a new macro does not take the field's old value.
    QTest::keyClicks(rig.macros().loopField(), "5");
    // "macro1" differs from "Macro1" only in case, yet it is refused as a duplicate.
    rig.newMacro("macro1");
    EXPECT_EQ(rig.messages.shown, (std::vector<Shown>{{"Macro name already exists", ""}}));
    rig.messages.shown.clear();
    rig.newMacro("Second");
    // The new macro plays once, and the field shows what its slot holds.
    EXPECT_EQ(rig.macros().loopField()->text(), QStringLiteral("1"));
    // Loop slot 2 belongs to the second macro, whose list row is 1.
    EXPECT_EQ(GetLoopCount(rig.record(), 2), 1);
    EXPECT_EQ(rig.macros().macroList()->currentRow(), 1);
    // Macros 3 to 12 fill the list to twelve without any message.
    for (int n = 3; n <= 12; ++n) rig.newMacro("Macro" + std::to_string(n));
    EXPECT_TRUE(rig.messages.shown.empty());
    rig.newMacro("Thirteen");
    // The thirteenth macro is refused with a warning, and the count stays at 12.
    EXPECT_EQ(rig.messages.shown, (std::vector<Shown>{{"Macro numbers up to 12.", "Warning"}}));
    EXPECT_EQ(rig.macros().macroList()->count(), 12);
}

TEST_F(AdvancedMacro, SavedMacroComesBackOnTheNextBuild) {
    rig.insertMouseEvent(1);  // "R-Button Click"
    // Confirm saves; going to the Basic tab and back builds the page again from what was saved.
    rig.click(L::kMacroConfirm);
    rig.click(centre(L::kBasicTab));
    rig.click(centre(L::kAdvancedTab));
    EXPECT_EQ(rig.macros().macroList()->item(0)->text(), QStringLiteral("Macro1"));
    EXPECT_EQ(rig.shownLines(), (Lines{"R-Button   Dn", "50 ms", "R-Button   Up", "50 ms"}));
    EXPECT_EQ(rig.macros().nameField()->text(), QStringLiteral("Macro1"));
}

}  // namespace
}  // namespace tarvik::test
