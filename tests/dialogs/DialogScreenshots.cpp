// Renders every skinned dialog in English and Simplified Chinese (or the languages named) to PNG
// files, for the screenshot script. Usage: tarvik_dialog_screenshots SKIN_FOLDER OUT_DIR [LANGUAGE...]
#include <QApplication>
#include <QLineEdit>

#include <linux/input-event-codes.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>

#include <unistd.h>

#include "buttons/qt/ChoiceDialogs.h"
#include "buttons/qt/ComboKeyDialog.h"
#include "buttons/qt/FireKeyDialog.h"
#include "buttons/qt/SingleKeyDialog.h"
#include "dialogs/DialogFixture.h"
#include "macros/qt/DelayDialog.h"
#include "macros/qt/MacroChoiceDialog.h"
#include "ui/Fonts.h"
#include "ui/qt/SkinPalette.h"

namespace {

using namespace tarvik;

// name goes into the output file name, make builds the dialog for a given skin, language and
// message box, and act runs once before the picture is taken.
struct Shot {
    const char* name;
    std::function<std::unique_ptr<ui::SkinnedDialog>(ui::DialogSkin)> make;
    std::function<void(ui::SkinnedDialog&)> act;  // what a user would have done first
};

// Forwards the evdev code together with the matching Qt key to the shared test helper.
void key(QWidget& dialog, unsigned evdev, int qtKey) { test::tapKey(dialog, evdev, qtKey); }

// The store path is captured by the macro dialog's factory. The list is built again for each
// language, so each dialog is created new.
std::vector<Shot> shots(const std::filesystem::path& store) {
    return {
        {"single-key", [](ui::DialogSkin s) { return std::make_unique<SingleKeyDialog>(s); },
         [](ui::SkinnedDialog& d) { key(d, KEY_RIGHTCTRL, Qt::Key_Control); }},
        {"combo-key", [](ui::DialogSkin s) { return std::make_unique<ComboKeyDialog>(s); },
         [](ui::SkinnedDialog& d) {
             // This cast relies on this entry's make having built a ComboKeyDialog.
             auto& combo = static_cast<ComboKeyDialog&>(d);
             combo.clickAt({60, 75});
             combo.clickAt({300, 120});  // closes the list again
             // The first key field gets focus before the tap, so the A lands in it.
             combo.keyField(0)->setFocus();
             key(d, KEY_A, Qt::Key_A);
         }},
        {"fire-key", [](ui::DialogSkin s) { return std::make_unique<FireKeyDialog>(s); },
         [](ui::SkinnedDialog& d) {
             d.clickAt({60, 75});
         }},
        {"media-key", [](ui::DialogSkin s) { return std::make_unique<MediaKeyDialog>(s); },
         [](ui::SkinnedDialog& d) {
             d.clickAt({60, 135});
         }},
        {"windows-key", [](ui::DialogSkin s) { return std::make_unique<WindowsKeyDialog>(s); },
         [](ui::SkinnedDialog& d) {
             d.clickAt({60, 135});
         }},
        {"macro-key", [store](ui::DialogSkin s) { return std::make_unique<MacroChoiceDialog>(s, store); },
         [](ui::SkinnedDialog& d) {
             d.clickAt({60, 135});
         }},
        {"delay-time", [](ui::DialogSkin s) { return std::make_unique<DelayDialog>(s); },
         [](ui::SkinnedDialog& d) { static_cast<DelayDialog&>(d).field()->setText("150"); }},
    };
}

}  // namespace

// Exits with 2 for a usage error or an unknown language, and with 1 if any picture failed to save
// or any message box was shown.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: tarvik_dialog_screenshots SKIN_FOLDER OUT_DIR [en|chs|cht ...]\n";
        return 2;
    }
    const std::map<std::string, LanguageId> known{
        {"en", LanguageId::EN}, {"chs", LanguageId::CHS}, {"cht", LanguageId::CHT}};
    std::vector<std::pair<LanguageId, std::string>> languages;
    // Languages are taken from argv[3] onward. A repeated language is rendered again under the
    // same file names.
    for (int i = 3; i < argc; ++i) {
        const auto found = known.find(argv[i]);
        if (found == known.end()) {
            std::cerr << "tarvik_dialog_screenshots: unknown language " << argv[i] << " (en, chs, cht)\n";
            return 2;
        }
        languages.emplace_back(found->second, found->first);
    }
    // With no language named, English and Simplified Chinese are rendered.
    if (languages.empty()) languages = {{LanguageId::EN, "en"}, {LanguageId::CHS, "chs"}};
    // The last argument 0 keeps any platform the caller already set. This must run before
    // QApplication is constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const std::filesystem::path out = argv[2];
    std::filesystem::create_directories(out);
    // The macro dialog lists the macros of a small store kept outside the picture folder.
    const auto store =
        std::filesystem::temp_directory_path() / ("tarvik-dialog-shots-" + std::to_string(::getpid()) + ".ini");
    // The store has three macro sections, each with ItemCount=0.
    std::ofstream(store) << "[Burst]\nItemCount=0\n[Reload]\nItemCount=0\n[Spray]\nItemCount=0\n";
    // The skin's own default text color, as a first run shows it.
    ui::SkinState skin;
    // The text color read from the skin folder is passed to useSkin.
    const ui::Color text = ui::loadSkinColors(argv[1]).text;
    ui::useSkin(skin, argv[1], QColor(text.red, text.green, text.blue));
    ui::applySkinPalette(skin.colors);  // scroll bars as the program draws them on this skin
    platform::FakeMessageBox messages;
    int failures = 0;
    for (const auto& [language, tag] : languages) {
        for (const Shot& shot : shots(store)) {
            // Every dialog reports through the same FakeMessageBox, so any box one of them shows
            // is counted at the end.
            auto dialog = shot.make({skin, language, messages});
            test::showActive(*dialog);
            shot.act(*dialog);
            dialog->hoverAt({218, 263});  // OK in its hover state
            // Processing events lets the hover and the earlier actions repaint before the grab.
            QCoreApplication::processEvents();
            const auto file = out / (std::string("dialog-") + shot.name + "-" + tag + ".png");
            const bool ok = dialog->grab().save(QString::fromStdString(file.string()));
            std::cout << (ok ? "wrote " : "could not write ") << file.string() << '\n';
            failures += ok ? 0 : 1;
        }
    }
    // The temporary store is removed before the results are reported.
    std::filesystem::remove(store);
    for (const auto& [text, caption] : messages.shown) std::cerr << caption << ": " << text << '\n';
    return failures == 0 && messages.shown.empty() ? 0 : 1;
}
