// Runs each parameter dialog modally and hands back what the user confirmed.
#include "app/SkinnedParameterDialogs.h"

#include "ui/qt/SkinnedDialog.h"

#include "buttons/qt/ChoiceDialogs.h"
#include "buttons/qt/ComboKeyDialog.h"
#include "buttons/qt/FireKeyDialog.h"
#include "buttons/qt/SingleKeyDialog.h"
#include "macros/qt/MacroChoiceDialog.h"

namespace tarvik {

// Keeps the language lookup and the record ini path; the lookup is called again each time a dialog
// is built, and the path is only used by the macro dialog.
SkinnedParameterDialogs::SkinnedParameterDialogs(QWidget* owner, ui::SkinState& skin,
                                                 std::function<LanguageId()> language, platform::MessageBox& messages,
                                                 std::filesystem::path recordIni)
    : owner_(owner),
      skin_(skin),
      language_(std::move(language)),
      messages_(messages),
      recordIni_(std::move(recordIni)) {}

// Reads the language at each call, so a dialog opened after the interface language changes is
// shown in the new one.
ui::DialogSkin SkinnedParameterDialogs::setup() { return {skin_, language_(), messages_}; }

// The dialog lives on the stack and exec() blocks until it closes; with no confirmed choice the
// caller gets nullopt, otherwise the chosen list index and its text.
std::optional<WindowsResult> SkinnedParameterDialogs::windows() {
    WindowsKeyDialog dialog(setup(), owner_);
    dialog.exec();
    const std::optional<ListChoice> c = dialog.confirmedChoice();
    if (!c) return std::nullopt;
    return WindowsResult{c->chosenIndex, c->chosenText};
}

std::optional<MediaResult> SkinnedParameterDialogs::multimedia() {
    MediaKeyDialog dialog(setup(), owner_);
    dialog.exec();
    const std::optional<ListChoice> c = dialog.confirmedChoice();
    if (!c) return std::nullopt;
    return MediaResult{c->chosenIndex, c->chosenText};
}

// Besides the chosen key, the result carries the fire speed and fire count confirmed in the
// dialog.
std::optional<FireKeyResult> SkinnedParameterDialogs::fireKey() {
    FireKeyDialog dialog(setup(), owner_);
    dialog.exec();
    const std::optional<FireKeyChoice> c = dialog.confirmedChoice();
    if (!c) return std::nullopt;
    return FireKeyResult{c->chosenIndex, c->chosenText, c->fireSpeedValue, c->fireCountValue};
}

std::optional<SingleKeyResult> SkinnedParameterDialogs::singleKey() {
    SingleKeyDialog dialog(setup(), owner_);
    dialog.exec();
    const std::optional<std::string> name = dialog.confirmedName();
    if (!name) return std::nullopt;
    return SingleKeyResult{*name};
}

// The result holds the names of the modifier and of both keys, as the dialog confirmed them.
std::optional<ComboKeyResult> SkinnedParameterDialogs::comboKey() {
    ComboKeyDialog dialog(setup(), owner_);
    dialog.exec();
    const std::optional<ComboKeys> keys = dialog.confirmedKeys();
    if (!keys) return std::nullopt;
    return ComboKeyResult{keys->modifierName, keys->key1Name, keys->key2Name};
}

// The repeat mode is narrowed to one byte for MacroResult.
std::optional<MacroResult> SkinnedParameterDialogs::macroKey() {
    MacroChoiceDialog dialog(setup(), recordIni_, owner_);
    dialog.exec();
    const std::optional<MacroChoice> c = dialog.confirmedChoice();
    if (!c) return std::nullopt;
    return MacroResult{c->selectedMacro, static_cast<std::uint8_t>(c->repeatMode), c->selectedName};
}

}  // namespace tarvik
