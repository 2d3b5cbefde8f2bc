// End to end on the simulated mouse: a macro recorded and edited on the Advanced page, saved,
// assigned to a button on the Basic page and applied reaches the mouse as its compiled slot
// and a Macro Key entry.
#include <gtest/gtest.h>

#include "AdvancedFixture.h"
#include "app/BasicPage.h"
#include "buttons/ButtonCatalogue.h"
#include "buttons/KeyMatrix.h"
#include "macros/MacroSlot.h"

namespace tarvik::test {
namespace {

namespace L = layout;

// The macro dialog's answer for every "Macro Key" choice.
struct MacroAnswer : NoParameterDialogs {
    // Gives the same preset choice each time Macro Key is picked; the other dialogs come from
    // NoParameterDialogs.
    std::optional<MacroResult> macroKey() override { return choice; }
    MacroResult choice;
};

struct SessionRig : FreshInstallShell {
    SessionRig()
        : FreshInstallShell("", {.applyPointerSettings = [this](const ConfigRecord&) {
                                sync->writePointerSettings(records.current);
                            }}) {
        // Each skin gets a 384 by 286 delay-time.png for the delay dialog to draw.
        for (const char* skin : {"Carbon", "Arctic"})
            writeImage(skins.root() / skin / "delay-time.png", 384, 286, kMainColor);
        // sync is built from the fake desktop and the window's sink before the Advanced page,
        // which takes it by reference.
        sync.emplace(desktop, window->sink());
        window->setPage(PageState::Advanced,
                        makeAdvancedPage(*window, records.current, *data, messages, *sync, data->paths().recordIni,
                                         delayDialogPrompt(
                                             window->skin(), [] { return LanguageId::EN; }, messages, window.get(),
                                             [](DelayDialog& dialog) {
                                                 // The delay dialog is answered by typing 300 and
                                                 // clicking OK, so any pause that is double-clicked
                                                 // becomes "300 ms".
                                                 QTest::keyClicks(dialog.field(), "300");
                                                 dialog.clickAt(centre(L::kDialogOk));
                                             })));
        window->setParameterDialogs(&dialogs);
        window->startUp();
        window->show();
    }
    ~SessionRig() { teardown(); }  // before the pointer settings and the dialogs go

    AdvancedMacroArea& macros() const {
        return static_cast<AdvancedPage*>(window->page(PageState::Advanced))->macros();
    }
    void click(QPoint at) { QTest::mouseClick(window.get(), Qt::LeftButton, {}, at); }
    void key(QEvent::Type type, unsigned evdev) {
        // The native scan code is the evdev code plus 8, the X keycode numbering; the event goes
        // to the window handle as a real key would.
        QKeyEvent event(type, 0, Qt::NoModifier, evdev + 8, 0, 0, {});
        QCoreApplication::sendEvent(window->windowHandle(), &event);
    }
    static void clickItem(QListWidget* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    platform::FakePointerSettings desktop;
    MacroAnswer dialogs;
    std::optional<PointerSettingsSync> sync;
};

TEST(AdvancedSession, RecordedMacroAssignedToAButtonReachesTheMouse) {
    SessionRig rig;
    rig.click(centre(L::kAdvancedTab));
    QTest::keyClicks(rig.macros().nameField(), "Burst");
    rig.click(centre(L::kMacroNew));
    rig.click(centre(L::kStartRecording));
    rig.key(QEvent::KeyPress, kKeyA);
    rig.key(QEvent::KeyRelease, kKeyA);
    rig.click(centre(L::kStopRecording));
    // After the last line, "R-Button Click"; then the first pause becomes 300 ms.
    QListWidget* events = rig.macros().eventList();
    // Selecting row 2, "A   Up", makes the R-Button Click chosen next land after it.
    SessionRig::clickItem(events, 2);
    rig.click(centre(L::kMouseEventHeader));
    ASSERT_NE(rig.macros().mouseEventList(), nullptr);
    SessionRig::clickItem(rig.macros().mouseEventList(), 1);
    const QPoint delay = events->visualItemRect(events->item(1)).center();
    // A single click selects the first pause before the double click opens the delay dialog on it.
    QTest::mouseClick(events->viewport(), Qt::LeftButton, {}, delay);
    QTest::mouseDClick(events->viewport(), Qt::LeftButton, {}, delay);
    const std::vector<std::string> lines{"A   Dn",        "300 ms", "A   Up",       "50 ms",
                                         "R-Button   Dn", "50 ms",  "R-Button   Up"};
    ASSERT_EQ(rig.macros().editor().eventLines(), lines);
    rig.macros().loopField()->selectAll();  // New put "1" there: typed over, as a user does
    QTest::keyClicks(rig.macros().loopField(), "3");
    rig.click(centre(L::kMacroConfirm));

    rig.click(centre(L::kBasicTab));
    // The fake Macro dialog answers with this result when Macro Key is picked for button 2.
    rig.dialogs.choice = MacroResult{0, 2, "Burst"};
    rig.click(centre(L::buttonBox(2)));
    auto* basic = static_cast<BasicPage*>(rig.window->page(PageState::Basic));
    ASSERT_NE(basic->buttonList(), nullptr);
    // kFnMacroKey is the row of the Macro Key item in the button list.
    SessionRig::clickItem(basic->buttonList(), kFnMacroKey);
    rig.click(centre(L::kApply));

    const auto& mouse = rig.sim.mouse().state();
    ConfigRecord expected{};
    // The expected record holds loop count 3 and the seven compiled lines in slot 1, and the
    // mouse's first slot is compared with it byte for byte.
    SetLoopCount(expected, 1, 3);
    compileIntoSlot(macroSlot(expected, 1), static_cast<int>(lines.size()), lines);
    EXPECT_TRUE(
        std::equal(mouse.macroSlots.begin(), mouse.macroSlots.begin() + kMacroSlotSize, macroSlot(expected, 1).begin()))
        << slotHex(std::span<const Byte>(mouse.macroSlots.data(), kMacroSlotSize));
    // Key entries are four bytes each, so button 2's entry starts at four times its slot number.
    const std::size_t entry = 4 * static_cast<std::size_t>(kSlotOfButton[2]);
    EXPECT_EQ((KeyEntry{mouse.keyMatrices[entry], mouse.keyMatrices[entry + 1], mouse.keyMatrices[entry + 2],
                        mouse.keyMatrices[entry + 3]}),
              (KeyEntry{0x09, 1, 1, 0}));
}

}  // namespace
}  // namespace tarvik::test
