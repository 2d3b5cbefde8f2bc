// The main window: start-up in its fixed order, the title-bar and footer regions, the two
// pages, hiding and exiting, the tray icon and the device notice balloons.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/AutoSwitching.h"
#include "app/NoticeBridge.h"
#include "app/ShellPage.h"
#include "app/StartWithDesktop.h"
#include "app/TitleBar.h"
#include "app/WindowPlace.h"
#include "app/WindowProfiles.h"
#include "buttons/ParameterDialogs.h"
#include "platform/Autostart.h"
#include "platform/ColorChooser.h"
#include "platform/DesktopNotifier.h"
#include "platform/MessageBox.h"
#include "platform/SingleInstance.h"
#include "platform/Tray.h"
#include "platform/UrlOpener.h"
#include "session/DeviceSession.h"
#include "session/Notices.h"
#include "session/Profiles.h"
#include "session/ShellData.h"
#include "settings/InterfaceSettings.h"
#include "ui/TextCatalogue.h"
#include "ui/qt/ControlAccessible.h"
#include "ui/qt/FocusChain.h"
#include "ui/qt/SkinCanvas.h"
#include "ui/qt/SkinWidgets.h"
#include "ui/qt/SkinnedSurface.h"

namespace tarvik::platform {
class WaitableNotifier;
}

namespace tarvik {

struct ShellServices {
    platform::SingleInstance& instance;
    platform::Tray& tray;
    platform::MessageBox& messages;
    platform::ColorChooser& colors;
    platform::UrlOpener& urls;
    platform::DesktopNotifier& notifier;
    DeviceSession& device;
    ShellData& data;
    // The debug log: every balloon shown and the device link's trace lines.
    std::function<void(const std::string& line)> debugLog;
    // Ends the process with the code (Exit region, tray "Exit").
    std::function<void(int code)> exitProcess;
    // Applies the pointer settings of the record to the desktop after OK/Apply.
    std::function<void(const ConfigRecord& record)> applyPointerSettings;
    // The desktop's activation token this process was started with (XDG_ACTIVATION_TOKEN):
    // a second start hands it to the running copy, which may then take the focus with it.
    std::string activationToken;
    // The named profiles of the data folder; none: no chooser and no tray entries.
    std::optional<ProfileStore> profiles = std::nullopt;
    // The login entry of "Start with the desktop" and what it starts; null: no such switch.
    platform::Autostart* autostart = nullptr;
    platform::LaunchCommand loginCommand = {};
    // A start in the tray (--hidden, the login entry's): a copy that runs already keeps its
    // window as it is instead of showing it.
    bool startHidden = false;
    // The desktop's watcher of the program in front and the clock of automatic switching; null:
    // no automatic switching.
    platform::ActiveWindowWatcher* activeWindow = nullptr;
    platform::Clock* clock = nullptr;
};

enum class PageState { None = 0, Basic = 1, Advanced = 2 };

class MainWindow : public ui::SkinnedSurface<QWidget>, private platform::TrayListener, private NoticeTexts {
public:
    static constexpr const char* kTrayTip = "Gaming Mouse Setting";
    static constexpr const char* kInstanceLock = "TarvikMutex";
    static constexpr const char* kWindowTitle = "Tarvik";

    enum class InitResult { Ready, AlreadyRunning };

    MainWindow(ShellServices services, RecordPair& records);
    ~MainWindow() override;

    // The start-up steps in their order; AlreadyRunning: end the process with code 0 at once.
    InitResult startUp();
    // The window's sink for the device link: notices, messages and traces.
    platform::UserSink& sink() { return *bridge_; }

    void OnDeviceNotice(int code, int value);
    // After the hotplug notices: Lost hides the window; Found builds the Basic page where its
    // tab shows why the mouse could not be used.
    void OnMouseChange(DeviceSession::Change change);
    // A later start of the program asked for the window, handing over its activation token
    // (empty: none).
    void OnSecondStart(const std::string& activationToken = {});
    void buildPage(PageState page);
    // Hides to the tray; without a tray it minimises on X11 (the taskbar brings it back) and
    // hides on Wayland, where only a window shown anew is sure to come back.
    void hideWindow();
    // Closes the device link and removes the icon (Exit, tray "Exit").
    void teardown();

    PageState pageState() const { return pageState_; }
    bool initialSyncDone() const { return initialSyncDone_; }
    // The note the Basic tab shows in place of the page (no mouse, or one this user may not
    // open); nullopt while it shows the page or another page is shown.
    std::optional<DialogText> basicNote() const { return basicNote_; }
    ui::SkinState& skin() { return skin_; }
    const SkinChoice& skinChoice() const { return skinChoice_; }
    void setPage(PageState page, std::unique_ptr<ShellPage> content);
    ShellPage* page(PageState page) const { return pages_[static_cast<int>(page)].get(); }
    // The 24 button captions the Basic page shows and edits; saved with every apply.
    const Captions& captions() const { return captions_; }
    // The dialogs the button lists open; none (every dialog cancelled) until set.
    void setParameterDialogs(ParameterDialogs* dialogs) { dialogs_ = dialogs ? dialogs : &noDialogs_; }
    // Replaces the skins dialog (tests): returns the choice, or nullopt for Cancel.
    std::function<std::optional<SkinChoice>(const SkinChoice& current)> runSkinsDialog;
    // Rebuilds the rows from the window's state now (a page built or edited): the focus stops
    // (title bar, page tabs, the page's controls, footer), and the controls whose drawing
    // changed are drawn again.
    void refreshControls() override;
    // The profiles' questions: a name (nullopt: cancelled) and yes or no. Unset: cancelled, no.
    std::function<std::optional<std::string>(const QString& prompt, const QString& initial)> askProfileName;
    std::function<bool(const QString& question)> confirmProfile;
    // The chooser and the tray's profile entries; null without a profile store.
    WindowProfiles* profiles() const { return profiles_.get(); }
    // The footer's "Start with the desktop" and the tray's item; null without an autostart service.
    StartWithDesktop* startWithDesktop() const { return startWithDesktop_.get(); }
    // Automatic profile switching; null without a watcher, a clock or a profile store.
    AutoSwitching* autoSwitching() const { return autoSwitching_.get(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // A click: a frame control's row runs it; anywhere else the page takes it.
    void answerClick(QPoint point) override;
    void unusedKey(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void trayClicked() override;
    void trayShowChosen() override;
    void trayExitChosen() override;
    void trayProfileChosen(const std::string& name) override;
    void trayStartWithDesktopChosen(bool on) override;
    void trayAutoSwitchChosen(bool on) override;
    platform::TrayMenuTexts trayTexts() const;
    void startProfiles();
    void startLoginSwitch();
    void startAutoSwitching();
    void reloadActiveFiles();
    void showNotice(const std::string& text);
    std::string text(TextRow row) const override;
    std::string dpiName(int stage) const override;

    void pressFrame(TitleBarRegion region);
    bool applyAndCommit();
    // Tells, in a message box, that the mouse did not take an apply whole (of `profile`, when a
    // load made it): how far it got and what to do.
    void tellNotApplied(const ApplyOutcome& outcome, const std::string& profile = {});
    void openSkinsDialog();
    void openHelpPage();
    void exitProgram();
    void loadSkin();
    void drawPage();
    void drawTitleNote(QPainter& painter);
    void startHotplug();
    void showAgain();
    void comeBack();
    void revertShownRecord();
    void refreshBasic();
    std::optional<DialogText> noteForMouse() const;
    void drawNote(QPainter& painter, DialogText note);
    ShellPage* activePage() const;
    ui::ControlRow frameRow(const TitleBarRow& control, ui::ControlRole role, QString name, int group = 0);
    static ui::ControlRow widgetRow(QString id, const layout::Rect& rect, ui::ControlRole role, QString name,
                                    QWidget* widget);
    std::vector<ui::ControlRow> rows();

    ShellServices s_;
    RecordPair& records_;
    std::unique_ptr<NoticeBridge> bridge_;
    ui::SkinState skin_;
    SkinChoice skinChoice_;
    PageState pageState_ = PageState::None;
    bool initialSyncDone_ = false;
    bool hasTray_ = true;
    bool tornDown_ = false;
    std::unique_ptr<ShellPage> pages_[3];
    Captions captions_;
    NoParameterDialogs noDialogs_;
    ParameterDialogs* dialogs_ = &noDialogs_;
    std::unique_ptr<platform::WaitableNotifier> hotplug_;
    std::unique_ptr<platform::WaitableNotifier> secondStarts_;
    std::optional<DialogText> basicNote_;
    // Notices that come before the language is known (the start-up handshake's) wait for it.
    bool languageKnown_ = false;
    std::vector<std::pair<int, int>> heldNotices_;
    bool tellingNotApplied_ = false;  // while the box of tellNotApplied is open
    std::optional<QPoint> dragOffset_;
    std::unique_ptr<WindowProfiles> profiles_;
    std::unique_ptr<AutoSwitching> autoSwitching_;
    std::unique_ptr<StartWithDesktop> startWithDesktop_;
    WindowPlace place_;
};

}  // namespace tarvik
