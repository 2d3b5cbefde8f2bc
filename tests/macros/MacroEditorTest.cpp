// Tests of the macro area model: recording keystrokes, Ctrl+Break, mouse events, delays,
// New/Delete/Save over a temporary "record.ini", and the loop field.
#include "macros/MacroEditor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "macros/EventLines.h"
#include "macros/MacroSlot.h"
#include "macros/MacroStore.h"
#include "platform/fake/FakeMessageBox.h"
#include "settings/TempFolder.h"

namespace tarvik {
namespace {

using Lines = std::vector<std::string>;
using Names = std::vector<std::string>;
using Shown = std::vector<std::pair<std::string, std::string>>;

// One event handed to OnRecordKey; autoRepeat defaults to false, so a plain press or release is
// written as just a name and a transition.
struct Key {
    const char* name;
    KeyTransition transition;
    bool autoRepeat = false;
};
// Short names for the transitions, so each case table keeps one keystroke list on one line.
constexpr auto Dn = KeyTransition::Press;
constexpr auto Up = KeyTransition::Release;

// Each test gets its own temporary folder, so record.ini starts absent. The members the editor is
// built from are declared before it, because members are constructed in declaration order.
class MacroEditorTest : public ::testing::Test {
protected:
    // Writes the macros in this order, each with two lines, and builds the page.
    void build(const Names& names) {
        // Every macro gets the lines "<name>   Dn" and "50 ms", so a test can tell which macro the
        // list shows by its first line. SaveMacroLines returns false on success here. An ASSERT
        // inside this void helper returns only from the helper, not from the test.
        for (const auto& name : names) {
            const Lines lines = {name + "   Dn", "50 ms"};
            ASSERT_FALSE(SaveMacroLines(recordIni, name, lines));
        }
        // The page is built after all saves, so it reads the finished file.
        editor.BuildPage();
    }
    void press(const std::vector<Key>& keys) {
        // Keys reach the editor in table order; the tests rely on that order, for example a repeat
        // arriving after a press.
        for (const auto& key : keys) {
            editor.OnRecordKey(key.name, key.transition, key.autoRepeat);
        }
    }
    void startRecording() {
        // The "Start Recording" box is dropped from messages.shown, so later expectations list
        // only what comes after the start; tests that check that box call StartRecording directly.
        editor.StartRecording();
        messages.shown.clear();
    }

    test::TempFolder folder;
    std::filesystem::path recordIni = folder / "record.ini";
    ConfigRecord record;
    platform::FakeMessageBox messages;
    // The expected message strings below are the English texts.
    TextCatalogue texts{LanguageId::EN};
    MacroEditor editor{recordIni, record, messages, texts};
};

// `lines` while recording; Stop then adds `released`: the release of every key still held, the
// last pressed first, so a macro never leaves a key down.
TEST_F(MacroEditorTest, RecordedKeystrokesBecomeLines) {
    // One recording: the keys fed in, the lines shown before Stop, and the lines Stop appends.
    struct Case {
        const char* what;
        std::vector<Key> keys;
        Lines lines;
        // Empty when no key is still held at Stop.
        Lines released = {};
    };
    // Worked case "A then B": four events give four event lines with a "50 ms" line between each
    // pair, 4 + 3 = 7. In "keys held at Stop", Ctrl and Shift are still down, so Stop appends
    // Shift Up and then Ctrl Up, each after "50 ms".
    const Case cases[] = {
        {"a held key gives one press line",
         {{"A", Dn}, {"A", Dn, true}, {"A", Dn, true}, {"A", Up}},
         {"A   Dn", "50 ms", "A   Up"}},
        {"A then B gives seven lines",
         {{"A", Dn}, {"A", Up}, {"B", Dn}, {"B", Up}},
         {"A   Dn", "50 ms", "A   Up", "50 ms", "B   Dn", "50 ms", "B   Up"}},
        {"a key pressed before the recording leaves no release line",
         {{"Enter", Up}, {"A", Dn}},
         {"A   Dn"},
         {"50 ms", "A   Up"}},
        {"a repeat of a key not recorded last is its press",
         {{"A", Dn}, {"B", Dn, true}},
         {"A   Dn", "50 ms", "B   Dn"},
         {"50 ms", "B   Up", "50 ms", "A   Up"}},
        {"X11 repeats a held key as release and press pairs",
         {{"A", Dn}, {"A", Up, true}, {"A", Dn, true}, {"A", Up, true}, {"A", Dn, true}, {"A", Up}},
         {"A   Dn", "50 ms", "A   Up"}},
        {"a repeat under another key held is no second press",
         {{"Shift", Dn}, {"A", Dn}, {"A", Up}, {"Shift", Dn, true}, {"Shift", Up}},
         {"Shift   Dn", "50 ms", "A   Dn", "50 ms", "A   Up", "50 ms", "Shift   Up"}},
        {"an unflagged press of a held key is a repeat",
         {{"A", Dn}, {"A", Dn}, {"A", Up}},
         {"A   Dn", "50 ms", "A   Up"}},
        {"keys held at Stop",
         {{"Ctrl", Dn}, {"Shift", Dn}, {"A", Dn}, {"A", Up}},
         {"Ctrl   Dn", "50 ms", "Shift   Dn", "50 ms", "A   Dn", "50 ms", "A   Up"},
         {"50 ms", "Shift   Up", "50 ms", "Ctrl   Up"}},
    };
    // One macro M, so recording has a selected macro to write into; the same M is reused by every
    // case.
    build({"M"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts a fresh recording, which clears the list, so no lines carry over from
        // the case before.
        startRecording();
        press(c.keys);
        EXPECT_EQ(editor.eventLines(), c.lines);
        // The selection follows the last line written: for a three-line case it is index 2.
        EXPECT_EQ(editor.selectedLine(), c.lines.size() - 1);
        editor.StopRecording();
        // The expected list after Stop is the recorded lines followed by the releases Stop adds.
        Lines stopped = c.lines;
        stopped.insert(stopped.end(), c.released.begin(), c.released.end());
        EXPECT_EQ(editor.eventLines(), stopped);
        EXPECT_EQ(editor.selectedLine(), stopped.size() - 1);
    }
}

TEST_F(MacroEditorTest, StartRecordingAsksThenClearsAndSwallowsKeys) {
    build({"M"});
    EXPECT_FALSE(editor.swallowsKeyDown());
    EXPECT_EQ(editor.recordingTitle(), "");
    editor.StartRecording();
    // Each entry is a (text, title) pair; this box has an empty title.
    EXPECT_EQ(messages.shown, (Shown{{"Start Recording", ""}}));
    EXPECT_TRUE(editor.eventLines().empty());
    EXPECT_TRUE(editor.swallowsKeyDown());
    EXPECT_TRUE(editor.recorder().firstPressPending());
    EXPECT_EQ(editor.recordingTitle(), "Press Ctrl+Break key to stop recording");
    editor.LeavePage();  // leaving the page stops without a message
    EXPECT_FALSE(editor.swallowsKeyDown());
    // Only the start box was ever shown, so leaving the page added none.
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(MacroEditorTest, StartWithNoMacroWarnsAndDoesNotRecord) {
    // No macros are saved, so the list is empty and StartRecording has nothing to record into.
    editor.BuildPage();
    editor.StartRecording();
    EXPECT_EQ(messages.shown, (Shown{{"Macro name is blank", "Warning"}}));
    EXPECT_FALSE(editor.recorder().recordingActive());
    EXPECT_FALSE(editor.swallowsKeyDown());
}

TEST_F(MacroEditorTest, StopWithoutRecordingWarnsEveryTime) {
    build({"M"});
    // Each Stop without a recording shows the stop box and then the warning, so two Stops give
    // four entries.
    const std::pair<std::string, std::string> stop{"Stop Recording", ""};
    const std::pair<std::string, std::string> warning{"It doesn’t start recording, unnecessary to press Stop key!",
                                                      "Warning"};
    editor.StopRecording();
    editor.StopRecording();
    EXPECT_EQ(messages.shown, (Shown{stop, warning, stop, warning}));

    // After a real recording, the first Stop shows only the stop box; the second finds nothing
    // recording and warns again.
    startRecording();
    editor.StopRecording();
    editor.StopRecording();
    EXPECT_EQ(messages.shown, (Shown{stop, stop, warning}));
}

TEST_F(MacroEditorTest, KeysWithNoMacroSelectedAreDropped) {
    build({"M", "N"});
    editor.DeleteSelectedMacro();  // the list keeps N, with nothing selected
    ASSERT_FALSE(editor.selectedMacro());
    startRecording();
    ASSERT_TRUE(editor.recorder().recordingActive());
    // With no macro selected the keys are dropped, and the recorder does not even note the last
    // key name.
    press({{"A", Dn}, {"A", Up}});
    EXPECT_TRUE(editor.eventLines().empty());
    EXPECT_EQ(editor.recorder().lastKeyName(), "");

    editor.StopRecording();
    // Reselecting N shows its stored lines; the press that follows must not change them.
    editor.SelectMacro(0);
    const auto shown = editor.eventLines();
    press({{"A", Dn}});  // not recording: nothing
    EXPECT_EQ(editor.eventLines(), shown);
}

// Ctrl+Break comes as a Ctrl press and then StopKey. The Ctrl press is dropped, and any other key
// still held gets a release line. In "a Ctrl already released stays", Ctrl is no longer held, so
// its press and release are both kept.
TEST_F(MacroEditorTest, CtrlBreakDropsTheCtrlPressAndStops) {
    struct Case {
        const char* what;
        std::vector<Key> keys;
        Lines lines;
    };
    const Case cases[] = {
        {"Ctrl as the first press", {{"Ctrl", Dn}}, {}},
        {"Ctrl after a key", {{"A", Dn}, {"A", Up}, {"Ctrl", Dn}}, {"A   Dn", "50 ms", "A   Up"}},
        {"Ctrl held over a key", {{"Ctrl", Dn}, {"A", Dn}, {"A", Up}}, {"A   Dn", "50 ms", "A   Up"}},
        {"after a release first", {{"Enter", Up}, {"Right Ctrl", Dn}}, {}},
        {"another key held is released", {{"Shift", Dn}, {"Ctrl", Dn}}, {"Shift   Dn", "50 ms", "Shift   Up"}},
        {"a Ctrl already released stays", {{"Ctrl", Dn}, {"Ctrl", Up}}, {"Ctrl   Dn", "50 ms", "Ctrl   Up"}},
    };
    build({"M"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startRecording();
        press(c.keys);
        editor.StopKey();
        EXPECT_EQ(editor.eventLines(), c.lines);
        EXPECT_FALSE(editor.recorder().recordingActive());
        // startRecording cleared the start box, so exactly one stop box is expected per case.
        EXPECT_EQ(messages.shown, (Shown{{"Stop Recording", ""}}));
    }
    // Only a Pause press with the third argument true counts as the stop keystroke; a false third
    // argument or a release does not.
    EXPECT_TRUE(isStopKeystroke("Pause", Dn, true));
    EXPECT_FALSE(isStopKeystroke("Pause", Dn, false));
    EXPECT_FALSE(isStopKeystroke("Pause", Up, true));
    messages.shown.clear();
    editor.StopKey();  // not recording: Ctrl+Break is an ordinary key
    EXPECT_TRUE(messages.shown.empty());
}

// The keys that close the "Start Recording" and "Stop Recording" boxes, and the Ctrl and Pause
// released while the box that Ctrl+Break opens is shown, belong to no macro.
TEST_F(MacroEditorTest, KeysTypedIntoTheBoxesAreNotRecorded) {
    // Keys in inStopBox arrive while the stop box is shown; keys in afterStop arrive after it
    // closes. ctrlBreak chooses StopKey over StopRecording.
    struct Case {
        const char* what;
        bool ctrlBreak;
        std::vector<Key> inStopBox;
        std::vector<Key> afterStop;
    };
    const Case cases[] = {
        {"Stop Recording closed with Enter", false, {{"Enter", Dn}}, {{"Enter", Up}}},
        {"Ctrl+Break, then Enter", true, {{"Ctrl", Up}, {"Pause", Up}, {"Enter", Dn}}, {{"Enter", Up}}},
    };
    build({"M"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The Enter press that closes the "Start Recording" box arrives while that box is shown.
        messages.whileShown = [this] { press({{"Enter", Dn}}); };
        editor.StartRecording();
        messages.whileShown = nullptr;
        // The Enter release of that box's key arrives after recording has begun, before the A
        // keystroke that belongs to the macro.
        press({{"Enter", Up}, {"A", Dn}, {"A", Up}});
        // In the Ctrl+Break case, Ctrl goes down before StopKey, as it does on the keyboard.
        if (c.ctrlBreak) press({{"Ctrl", Dn}});
        messages.whileShown = [this, &c] { press(c.inStopBox); };
        if (c.ctrlBreak) editor.StopKey();
        else editor.StopRecording();
        messages.whileShown = nullptr;
        press(c.afterStop);
        // Only A's three lines remain: no Enter, Ctrl or Pause event from around the boxes is
        // recorded.
        EXPECT_EQ(editor.eventLines(), (Lines{"A   Dn", "50 ms", "A   Up"}));
    }
}

TEST_F(MacroEditorTest, InsertMouseEvent) {
    // Index 0 of mouseEventChoices is a click, which inserts a Dn line, a delay, an Up line and a
    // delay; other entries insert a single event line with a delay.
    constexpr std::size_t lClick = 0;
    constexpr std::size_t rDown = 5;  // "R-Button   Dn"
    struct Case {
        const char* what;
        Lines lines;
        std::optional<std::size_t> selected;
        std::size_t choice;
        Lines expected;
        std::optional<std::size_t> selectedAfter;
    };
    const Case cases[] = {
        {"click into an empty list", {}, {}, lClick, {"L-Button   Dn", "50 ms", "L-Button   Up", "50 ms"}, {}},
        {"plain entry into an empty list", {}, {}, rDown, {"R-Button   Dn", "50 ms"}, {}},
        {"no selected line in a filled list", {"A   Dn"}, {}, lClick, {"A   Dn"}, {}},
        {"click after an event line",
         {"A   Dn", "50 ms", "A   Up"},
         0,
         lClick,
         {"A   Dn", "50 ms", "L-Button   Dn", "50 ms", "L-Button   Up", "50 ms", "A   Up"},
         2},
        {"plain entry after an event line", {"A   Dn"}, 0, rDown, {"A   Dn", "50 ms", "R-Button   Dn"}, 2},
        {"click after a delay line",
         {"A   Dn", "50 ms", "A   Up"},
         1,
         lClick,
         {"A   Dn", "50 ms", "L-Button   Dn", "50 ms", "L-Button   Up", "50 ms", "A   Up"},
         2},
        {"plain entry after a delay line",
         {"A   Dn", "50 ms", "A   Up"},
         1,
         rDown,
         {"A   Dn", "50 ms", "R-Button   Dn", "50 ms", "A   Up"},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is removed so that M is the only macro in each case.
        std::filesystem::remove(recordIni);
        ASSERT_FALSE(SaveMacroLines(recordIni, "M", c.lines));
        // Rebuilding rereads the file and shows M's lines.
        editor.BuildPage();
        if (c.selected) {
            editor.SelectEventLine(*c.selected);
        }
        editor.ToggleMouseEventList();
        ASSERT_TRUE(editor.mouseEventListOpen());
        editor.InsertMouseEvent(c.choice);
        EXPECT_EQ(editor.eventLines(), c.expected);
        EXPECT_EQ(editor.selectedLine(), c.selectedAfter);
        // The header shows the chosen entry's text even though the list has closed.
        EXPECT_EQ(editor.mouseEventHeader(), mouseEventChoices[c.choice]);
        EXPECT_FALSE(editor.mouseEventListOpen());
    }
}

// With no macro at all, a click into the empty list inserts nothing, yet the header still changes
// and the list still closes.
TEST_F(MacroEditorTest, ClickIntoAnEmptyListWithNoMacroSelectedInsertsNothing) {
    editor.BuildPage();
    editor.ToggleMouseEventList();
    editor.InsertMouseEvent(0);
    EXPECT_TRUE(editor.eventLines().empty());
    EXPECT_EQ(editor.mouseEventHeader(), "L-Button Click");
    EXPECT_FALSE(editor.mouseEventListOpen());
}

// The dialog callback returns the entered value with the typed text, or nothing on cancel.
TEST_F(MacroEditorTest, EditDelayTakesTheDialogsResult) {
    struct Case {
        const char* what;
        std::optional<EnteredDelay> entry;
        std::string line;
    };
    // Values are held to 20..10000 ms. An in-range value keeps the digits as typed ("0150"),
    // unless the text is not those digits, in which case the value is written ("150"). An empty
    // field counts as below the range, and cancel leaves the line as it was.
    const Case cases[] = {
        {"below the range", EnteredDelay{5, "5"}, "20 ms"},
        {"above the range", EnteredDelay{12000, "12000"}, "10000 ms"},
        {"digits as typed", EnteredDelay{150, "0150"}, "0150 ms"},
        {"empty field", EnteredDelay{0, ""}, "20 ms"},
        {"digits that are not the value", EnteredDelay{150, "15\n0"}, "150 ms"},
        {"cancel", std::nullopt, "50 ms"},
    };
    ASSERT_FALSE(SaveMacroLines(recordIni, "M", Lines{"A   Dn", "50 ms", "A   Up"}));
    editor.BuildPage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The delay line is selected again, since it must be selected for the edit to open the
        // dialog.
        editor.SelectEventLine(1);
        editor.EditDelay([&] { return c.entry; });
        EXPECT_EQ(editor.eventLines(), (Lines{"A   Dn", c.line, "A   Up"}));
        EXPECT_EQ(editor.selectedLine(), 1u);
        // The line is put back to "50 ms", so each case, and cancel above all, starts from the
        // same line.
        editor.EditDelay([] { return EnteredDelay{50, "50"}; });
    }
    // Over an event line, the dialog callback must not run at all.
    editor.SelectEventLine(0);
    editor.EditDelay([]() -> std::optional<EnteredDelay> {
        ADD_FAILURE() << "the dialog opened over an event line";
        return std::nullopt;
    });
}

TEST_F(MacroEditorTest, DeleteEventLineRemovesOnlyThatLine) {
    ASSERT_FALSE(SaveMacroLines(recordIni, "M", Lines{"A   Dn", "50 ms", "A   Up", "50 ms"}));
    editor.BuildPage();
    editor.SelectEventLine(2);
    editor.DeleteEventLine();
    // Removing index 2 ("A   Up") leaves the two delay lines side by side; no merging happens, and
    // the selection is cleared.
    EXPECT_EQ(editor.eventLines(), (Lines{"A   Dn", "50 ms", "50 ms"}));
    EXPECT_FALSE(editor.selectedLine());
}

TEST_F(MacroEditorTest, NewMacroChecks) {
    // Twelve stored macros fill the list, so any new name is refused.
    const Names twelve = {"M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9", "M10", "M11", "M12"};
    struct Case {
        const char* what;
        Names stored;
        std::string name;
        Shown shown;
    };
    // Names are trimmed before the blank check and compared without letter case.
    const Case cases[] = {
        {"blank", {"M1"}, "", {{"Macro name is blank", ""}}},
        {"only blanks", {"M1"}, "   ", {{"Macro name is blank", ""}}},
        {"thirteenth, even with a new name", twelve, "Fresh", {{"Macro numbers up to 12.", "Warning"}}},
        {"same name in other letter case", {"Macro1"}, "macro1", {{"Macro name already exists", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty file and an empty message log.
        std::filesystem::remove(recordIni);
        messages.shown.clear();
        build(c.stored);
        editor.SetNameText(c.name);
        editor.NewMacro();
        EXPECT_EQ(messages.shown, c.shown);
        // A refused New leaves the list as it was stored.
        EXPECT_EQ(editor.macroNames(), c.stored);
    }
}

TEST_F(MacroEditorTest, NewMacroPlaysOnceAndWritesNoFile) {
    // Slot 1 is A's; slot 2 is where the new macro lands, so its stale 300 must be replaced.
    SetLoopCount(record, 1, 7);
    SetLoopCount(record, 2, 300);  // a stale count the new macro must not inherit
    build({"A"});
    ASSERT_EQ(editor.loopText(), "7");
    // The only change New may make to the record is slot 2's count becoming 1.
    auto expected = record;
    SetLoopCount(expected, 2, 1);
    // The name is trimmed and cut to 20 characters: "A long name that doe" is exactly 20.
    editor.SetNameText("  A long name that does not fit the field  ");
    editor.NewMacro();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(editor.macroNames(), (Names{"A", "A long name that doe"}));
    EXPECT_EQ(editor.nameText(), "A long name that doe");
    EXPECT_EQ(editor.selectedMacro(), 1u);
    EXPECT_TRUE(editor.eventLines().empty());
    EXPECT_EQ(editor.loopText(), "1");
    EXPECT_EQ(record, expected);
    // New only adds to the list on the page; the file still holds A alone.
    EXPECT_EQ(ListMacroNames(recordIni), (Names{"A"}));
}

// In a fresh data folder the slots hold count 0 and the field is empty: New shows and stores 1,
// and a count typed before recording is the one the saved macro keeps.
TEST_F(MacroEditorTest, NewIntoAnEmptyListSelectsItAndKeepsTheCountTypedBeforeRecording) {
    editor.BuildPage();
    editor.SetLoopText("5");  // nothing selected yet: New starts the macro at 1 all the same
    editor.SetNameText("First");
    editor.NewMacro();
    EXPECT_EQ(editor.macroNames(), (Names{"First"}));
    EXPECT_EQ(editor.selectedMacro(), 0u);
    // New writes no file, even into an empty store.
    EXPECT_FALSE(std::filesystem::exists(recordIni));
    EXPECT_EQ(editor.loopText(), "1");
    EXPECT_EQ(GetLoopCount(record, 1), 1);

    // A count typed after New and before recording is what Save keeps.
    editor.SetLoopText("3");
    startRecording();
    press({{"A", Dn}, {"A", Up}});
    editor.StopRecording();
    editor.SaveSelectedMacro();
    // The save puts 3 into slot 1, and reselecting shows it.
    EXPECT_EQ(GetLoopCount(record, 1), 3);
    editor.SelectMacro(0);
    EXPECT_EQ(editor.loopText(), "3");
}

TEST_F(MacroEditorTest, PageBuildShowsTheFirstMacro) {
    editor.BuildPage();
    EXPECT_TRUE(editor.macroNames().empty());
    EXPECT_EQ(editor.loopText(), "");  // no file: both fields stay empty

    build({"A", "B"});  // slot 1 holds loop count 0, which the field turns into 1
    EXPECT_EQ(editor.macroNames(), (Names{"A", "B"}));
    EXPECT_EQ(editor.selectedMacro(), 0u);
    EXPECT_EQ(editor.nameText(), "A");
    EXPECT_EQ(editor.eventLines(), (Lines{"A   Dn", "50 ms"}));
    EXPECT_EQ(editor.loopText(), "1");
    // Showing the first macro writes the field's 1 back into slot 1.
    EXPECT_EQ(GetLoopCount(record, 1), 1);
}

TEST_F(MacroEditorTest, SelectMacroShowsItsLinesAndLoopCount) {
    // These counts belong to the second and third macros, B and "Empty".
    SetLoopCount(record, 2, 9);
    SetLoopCount(record, 3, 4);
    build({"A", "B"});
    // "Empty" is saved third with no lines; the page is then rebuilt to list it.
    ASSERT_FALSE(SaveMacroLines(recordIni, "Empty", Lines{}));
    editor.BuildPage();
    editor.SelectMacro(1);
    EXPECT_EQ(editor.nameText(), "B");
    EXPECT_EQ(editor.eventLines(), (Lines{"B   Dn", "50 ms"}));
    EXPECT_EQ(editor.loopText(), "9");
    editor.SelectMacro(2);  // no lines: the list clears, and the field still shows its slot's count
    EXPECT_EQ(editor.nameText(), "Empty");
    EXPECT_TRUE(editor.eventLines().empty());
    EXPECT_EQ(editor.loopText(), "4");
    EXPECT_EQ(GetLoopCount(record, 3), 4);
}

TEST_F(MacroEditorTest, LoopFieldWritesTheSelectedSlot) {
    struct Case {
        const char* text;
        std::string shown;
        std::uint16_t stored;
    };
    // 0, the out-of-range 70000 and an empty field all show and store 1; 65535 is kept as the
    // largest count.
    const Case cases[] = {{"0", "1", 1}, {"70000", "1", 1}, {"", "1", 1}, {"65535", "65535", 0xFFFF}, {"12", "12", 12}};
    build({"A", "B"});
    editor.SelectMacro(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        editor.SetLoopText(c.text);
        EXPECT_EQ(editor.loopText(), c.shown);
        EXPECT_EQ(GetLoopCount(record, 2), c.stored);
    }
    EXPECT_EQ(macroSlot(record, 2)[0], 0x00);  // high byte first
    EXPECT_EQ(macroSlot(record, 2)[1], 0x0C);
}

TEST_F(MacroEditorTest, DeleteRemovesTheSectionAtOnceAndSlotsFollow) {
    SetLoopCount(record, 1, 11);
    SetLoopCount(record, 2, 22);
    SetLoopCount(record, 3, 33);
    build({"A", "B", "C"});
    // Compiling fills the slots with A, B and C's bytes, so slot 3 can be copied before B is
    // deleted.
    CompileMacroSlots(recordIni, record);
    const auto slotC = std::vector<Byte>(macroSlot(record, 3).begin(), macroSlot(record, 3).end());
    editor.SelectMacro(1);
    editor.DeleteSelectedMacro();
    EXPECT_EQ(ListMacroNames(recordIni), (Names{"A", "C"}));
    EXPECT_EQ(editor.macroNames(), (Names{"A", "C"}));
    // After a delete nothing is selected, and the name field and list are emptied.
    EXPECT_FALSE(editor.selectedMacro());
    EXPECT_EQ(editor.nameText(), "");
    EXPECT_TRUE(editor.eventLines().empty());
    // C moved up one position: its slot goes with it, and the freed last slot is cleared.
    EXPECT_EQ(GetLoopCount(record, 1), 11);
    // Slot 1 is untouched by deleting B.
    EXPECT_TRUE(std::ranges::equal(macroSlot(record, 2), slotC));
    EXPECT_TRUE(std::ranges::all_of(macroSlot(record, 3), [](Byte b) { return b == 0; }));

    editor.DeleteSelectedMacro();  // nothing selected: nothing happens
    EXPECT_EQ(ListMacroNames(recordIni), (Names{"A", "C"}));
}

TEST_F(MacroEditorTest, SaveWritesTheLinesAndCompilesTheSlots) {
    build({"M"});
    startRecording();
    press({{"A", Dn}, {"A", Up}});
    editor.StopRecording();
    editor.SaveSelectedMacro();
    EXPECT_EQ(LoadMacroLines(recordIni, "M"), (Lines{"A   Dn", "50 ms", "A   Up"}));
    const auto slot = macroSlot(record, 1);
    EXPECT_EQ(GetLoopCount(record, 1), 1);
    // Slot bytes 0-1 hold the loop count; bytes 2-5 are the pairs compiled from "A   Dn" with its
    // 50 ms and from "A   Up", and the rest of the slot stays zero.
    EXPECT_EQ((std::vector<Byte>(slot.begin() + 2, slot.begin() + 6)), (std::vector<Byte>{0x05, 0x04, 0x80, 0x04}));
    EXPECT_TRUE(std::all_of(slot.begin() + 6, slot.end(), [](Byte b) { return b == 0; }));
}

TEST_F(MacroEditorTest, SaveMovesTheMacroLastWithItsLoopCount) {
    SetLoopCount(record, 1, 11);
    SetLoopCount(record, 2, 22);
    SetLoopCount(record, 3, 33);
    build({"A", "B", "C"});
    editor.SetNameText("X");
    editor.NewMacro();  // not saved: stays after the stored macros
    editor.SelectMacro(1);
    // Saving B moves it to the end of the file; X, which is unsaved, stays last on the page after
    // it.
    editor.SaveSelectedMacro();
    EXPECT_EQ(ListMacroNames(recordIni), (Names{"A", "C", "B"}));
    EXPECT_EQ(editor.macroNames(), (Names{"A", "C", "B", "X"}));
    EXPECT_EQ(editor.selectedMacro(), 2u);
    // The loop counts move with their macros: C, now in slot 2, takes 33, and B, in slot 3, takes
    // 22.
    EXPECT_EQ(GetLoopCount(record, 2), 33);
    EXPECT_EQ(GetLoopCount(record, 3), 22);
    EXPECT_EQ(macroSlot(record, 3)[3], 0x05);  // B's press compiled into its new slot
}

}  // namespace
}  // namespace tarvik
