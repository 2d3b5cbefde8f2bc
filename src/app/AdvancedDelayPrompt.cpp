// The delay dialog as the macro editor's prompt.
#include "app/AdvancedDelayPrompt.h"

#include "macros/qt/DelayDialog.h"

namespace tarvik {

AskDelay delayDialogPrompt(ui::SkinState& skin, std::function<LanguageId()> language, platform::MessageBox& messages,
                           QWidget* owner, RunDelayDialog run) {
    // Skin and messages are held by reference and must outlive the returned prompt; language is
    // called on each prompt, not once here.
    return [&skin, language = std::move(language), &messages, owner,
            run = std::move(run)]() -> std::optional<EnteredDelay> {
        DelayDialog dialog({skin, language(), messages}, owner);
        // A supplied runner replaces the modal loop.
        if (run) run(dialog);
        else dialog.exec();
        const std::optional<DelayEntry> entry = dialog.confirmedEntry();
        // No confirmed entry, such as a cancelled dialog, gives no delay.
        if (!entry) return std::nullopt;
        return EnteredDelay{entry->delayValue, entry->delayText};
    };
}

}  // namespace tarvik
