// The profiles in the window and the tray: loads, saves, renames, deletes and following the disk.
#include "app/WindowProfiles.h"

#include "base/FileNames.h"
#include "base/SafeFile.h"
#include "settings/ConfigFile.h"
#include "ui/TextCatalogue.h"
#include "ui/qt/QtConvert.h"

namespace tarvik {
namespace {

// Another program's save lands as a few renames in a row: looked at once they are done.
constexpr int kSettleMs = 150;

// "config.bin" as far as telling a change goes: one that is too large reads as empty.
std::string configBytesOf(const std::filesystem::path& file) {
    std::string bytes;
    readWholeFile(file, bytes, kConfigFileSize);
    return bytes;
}

}  // namespace

WindowProfiles::WindowProfiles(ProfileStore store, WindowProfileHooks hooks, std::unique_ptr<ProfileChooser> chooser)
    : store_(std::move(store)), hooks_(std::move(hooks)), chooser_(std::move(chooser)) {
    if (chooser_) {
        chooser_->onLoad = [this](const std::string& name) { load(name); };
        chooser_->onSaveAs = [this] { saveAs(); };
        chooser_->onRename = [this] { renameActive(); };
        chooser_->onDelete = [this] { deleteActive(); };
        chooser_->show();
    }
    // The folder is watched, not the files: every save renames a new file over the old one.
    watcher_.addPath(QString::fromStdString(utf8Of(store_.folder().parent_path())));
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, &settle_, [this] { settle_.start(); });
    QObject::connect(&settle_, &QTimer::timeout, &watcher_, [this] { followDisk(); });
    saveDiskSnapshot();
    refresh();
}

WindowProfiles::~WindowProfiles() = default;

QString WindowProfiles::text(DialogText id, const std::string& name) const {
    QString line = ui::toQString(dialogText(id, hooks_.language()));
    return name.empty() ? line : line.arg(QString::fromStdString(name));
}

void WindowProfiles::refresh() {
    const auto names = store_.list();
    const std::string active = store_.active().name;
    if (chooser_) chooser_->setProfiles(names, active);
    if (hooks_.publish) hooks_.publish(names, active);
}

void WindowProfiles::saveDiskSnapshot() {
    const DataPaths paths = dataPathsIn(store_.folder().parent_path());
    configSeen_ = configBytesOf(paths.configBin);
}

void WindowProfiles::load(const std::string& name) {
    if (hooks_.unappliedEdits() && !hooks_.confirm(text(DialogText::ProfileDropEdits, name))) return;
    loadUnasked(name);
}

bool WindowProfiles::loadUnasked(const std::string& name) {
    // The files, the mouse and the memory of what it holds change under one hold of the data
    // folder, as tarvikctl's load does: another program's load never lands in between.
    std::optional<DataFolderLock> lock(std::in_place, store_.folder().parent_path() / "config.bin");
    const ProfileLoad loaded = store_.load(name);
    if (!loaded.result.ok()) {
        hooks_.message(loaded.result.message);
        refresh();
        return false;
    }
    hooks_.reloadActiveFiles();
    const std::optional<std::string> mouse = hooks_.mouse();
    std::optional<ApplyOutcome> outcome;
    if (mouse && !store_.mouseHolds(loaded.record, *mouse)) {
        // Forgotten first, remembered only once every command went through.
        store_.forgetApplied();
        outcome = hooks_.apply(loaded.record);
        if (outcome->done()) store_.rememberApplied(loaded.record, *mouse);
    }
    saveDiskSnapshot();
    lock.reset();  // before anything waits for the user
    if (!mouse) hooks_.notice(text(DialogText::ProfileLoadedOnly, name).toStdString());
    else if (!outcome || outcome->done()) hooks_.notice(text(DialogText::ProfileApplied, name).toStdString());
    else hooks_.tellNotApplied(*outcome, name);
    refresh();
    return mouse && (!outcome || outcome->done());
}

// A name the user typed that a profile may have; the reason is told and the question asked
// again for one that cannot be.
std::optional<std::string> WindowProfiles::askValidName(const QString& initial) {
    QString proposal = initial;
    for (;;) {
        const auto name = hooks_.askName(text(DialogText::ProfileNamePrompt), proposal);
        if (!name) return std::nullopt;
        const auto problem = profileNameProblem(*name);
        if (!problem) return name;
        hooks_.message(*problem);
        proposal = QString::fromStdString(*name);
    }
}

void WindowProfiles::saveAs() {
    const auto name = askValidName(QString::fromStdString(store_.active().name));
    if (!name) return;
    const bool replace = store_.exists(*name);
    if (replace && !hooks_.confirm(text(DialogText::ProfileReplace, *name))) return;
    if (const ProfileResult saved = store_.save(*name, replace); !saved.ok()) hooks_.message(saved.message);
    saveDiskSnapshot();
    refresh();
}

void WindowProfiles::renameActive() {
    const std::string from = store_.active().name;
    if (from.empty()) return;
    const auto to = askValidName(QString::fromStdString(from));
    if (!to || *to == from) return;
    if (const ProfileResult renamed = store_.rename(from, *to); !renamed.ok()) hooks_.message(renamed.message);
    saveDiskSnapshot();
    refresh();
}

void WindowProfiles::deleteActive() {
    const std::string name = store_.active().name;
    if (name.empty() || !hooks_.confirm(text(DialogText::ProfileDeleteActive, name))) return;
    if (const ProfileResult removed = store_.remove(name, true); !removed.ok()) hooks_.message(removed.message);
    saveDiskSnapshot();
    refresh();
}

void WindowProfiles::applying() { store_.forgetApplied(); }

void WindowProfiles::applied(const ConfigRecord& record, bool done) {
    const auto mouse = hooks_.mouse();
    if (done && mouse) store_.rememberApplied(record, *mouse);
    saveDiskSnapshot();
}

// The window's own saves (captions, skin, macros) leave "config.bin" as it was; a change of it
// is another program's: `tarvikctl set`, or a profile load. A profile saved or renamed elsewhere
// only changes the active profile's name: the chooser shows it, nothing is read again or asked.
void WindowProfiles::followDisk() {
    const DataPaths paths = dataPathsIn(store_.folder().parent_path());
    const std::string active = store_.active().name;
    if (configBytesOf(paths.configBin) != configSeen_) {
        const bool take = !hooks_.unappliedEdits() ||
                          hooks_.confirm(text(DialogText::ProfileLoadedElsewhere, active.empty() ? "?" : active));
        if (take) hooks_.reloadActiveFiles();
    }
    saveDiskSnapshot();
    refresh();
}

}  // namespace tarvik
