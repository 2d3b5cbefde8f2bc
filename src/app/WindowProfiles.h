// The window's side of the profiles: the chooser and the tray entries kept up to date, a
// load asked for there (with the question about edits not yet applied), save as, rename,
// delete, and a load made by another program followed as the data folder changes.
#pragma once

#include <QFileSystemWatcher>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ProfileChooser.h"
#include "device/Sequences.h"
#include "session/Profiles.h"
#include "settings/ConfigRecord.h"
#include "ui/TextCatalogue.h"

namespace tarvik {

// What the profiles need of the window and its services.
struct WindowProfileHooks {
    std::function<LanguageId()> language;
    // True while the window holds edits that OK or Apply have not sent.
    std::function<bool()> unappliedEdits;
    // Reads the active files into the window again and redraws the page shown.
    std::function<void()> reloadActiveFiles;
    // The record the window holds, which a load has just read from the active files.
    std::function<ConfigRecord()> record;
    // Writes the record to the mouse as Apply does (while a mouse is connected), and tells the
    // user that the mouse did not take the profile named whole.
    std::function<ApplyOutcome(const ConfigRecord& record)> apply;
    std::function<void(const ApplyOutcome& outcome, const std::string& profile)> tellNotApplied;
    // The mouse an apply goes to (mouseIdentity), or nullopt when none is connected.
    std::function<std::optional<std::string>()> mouse;
    // A notice as the mouse's own switches show them, and a message box for a failure.
    std::function<void(const std::string& text)> notice;
    std::function<void(const std::string& text)> message;
    // The list for the tray menu.
    std::function<void(const std::vector<std::string>& names, const std::string& active)> publish;
    // A name typed by the user (nullopt: cancelled) and a yes/no question.
    std::function<std::optional<std::string>(const QString& prompt, const QString& initial)> askName;
    std::function<bool(const QString& question)> confirm;
};

class WindowProfiles {
public:
    // `chooser` is null where the window shows none (tests of the tray alone).
    WindowProfiles(ProfileStore store, WindowProfileHooks hooks, std::unique_ptr<ProfileChooser> chooser);
    ~WindowProfiles();

    // Loads the profile into the active files and the window and sends it to the mouse unless
    // it holds it already; edits not yet applied are dropped only when the user agrees.
    void load(const std::string& name);
    // The same load without the question, for a caller that knows no edits are pending (the
    // automatic switch); true when the mouse holds the profile afterwards.
    bool loadUnasked(const std::string& name);
    void saveAs();
    void renameActive();
    void deleteActive();
    // Lists the profiles again in the chooser and the tray.
    void refresh();
    // Called around every Apply of the window, so a later load knows what the mouse holds:
    // forgotten before, remembered after only when the mouse took every command (`done`).
    void applying();
    void applied(const ConfigRecord& record, bool done);
    // Looks at the active files after the data folder changed: a load by another program is
    // shown (asking first when edits would be lost).
    void followDisk();

    ProfileChooser* chooser() const { return chooser_.get(); }
    // The mouse an apply goes to now (mouseIdentity), or nullopt when none is connected.
    std::optional<std::string> mouse() const { return hooks_.mouse(); }
    ProfileStore& store() { return store_; }

private:
    QString text(DialogText id, const std::string& name = {}) const;
    std::optional<std::string> askValidName(const QString& initial);
    void saveDiskSnapshot();

    ProfileStore store_;
    WindowProfileHooks hooks_;
    std::unique_ptr<ProfileChooser> chooser_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    // "config.bin" and the active profile as the window last read or wrote them.
    std::string configSeen_;
};

}  // namespace tarvik
