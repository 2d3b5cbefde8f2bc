// The main window: start-up order, region dispatch, pages, tray and notices.
#include "app/MainWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <algorithm>

#include "app/BasicPage.h"
#include "app/HelpPage.h"
#include "app/ProfileChooser.h"
#include "app/WindowProfiles.h"
#include "base/FileNames.h"
#include "base/SafeFile.h"
#include "performance/DpiTables.h"
#include "platform/qt/WaitableNotifier.h"
#include "ui/SkinLayout.h"
#include "ui/qt/QtConvert.h"
#include "ui/qt/SkinPalette.h"
#include "ui/qt/SkinnedDialog.h"

namespace tarvik {
namespace {

using ui::ControlRole;
using ui::toQString;

// Wayland leaves the window's place and its minimised state to the compositor.
bool onWayland() { return QGuiApplication::platformName().startsWith(QStringLiteral("wayland")); }

constexpr int kPageTabGroup = 1;  // the page tabs; the pages number their groups from 10

}  // namespace

MainWindow::MainWindow(ShellServices services, RecordPair& records)
    : SkinnedSurface(skin_, nullptr, {}), s_(std::move(services)), records_(records) {
    bridge_ = std::make_unique<NoticeBridge>(
        this, [this](int code, int value) { OnDeviceNotice(code, value); },
        [this](const std::string& text, const std::string& caption) { s_.messages.show(text, caption); },
        [this](const std::string& line) { s_.debugLog(line); });
    s_.device.attachSink(*bridge_);
    s_.data.attachSink(*bridge_);
    setWindowTitle(QString::fromUtf8(kWindowTitle));
    resize(layout::kMainWindow.width, layout::kMainWindow.height);
    QImage blank(size(), QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::black);
    setCanvas(std::move(blank));
    pages_[static_cast<int>(PageState::Basic)] = std::make_unique<BasicPage>(
        BasicPageServices{this, records_.current, captions_, s_.data, s_.device, s_.messages, s_.colors,
                          [this]() -> ParameterDialogs& { return *dialogs_; }, [this] { refreshControls(); }});
    ui::adoptControlAccessibility(*this);
}

// A row for a real Qt widget standing on the art.
ui::ControlRow MainWindow::widgetRow(QString id, const layout::Rect& rect, ControlRole role, QString name,
                                     QWidget* widget) {
    ui::ControlRow row;
    row.id = std::move(id);
    row.rect = rect;
    row.role = role;
    row.name = std::move(name);
    row.widget = widget;
    return row;
}

ui::ControlRow MainWindow::frameRow(const TitleBarRow& control, ControlRole role, QString name, int group) {
    ui::ControlRow row;
    row.id = QString::fromLatin1(control.id.data(), static_cast<qsizetype>(control.id.size()));
    row.rect = control.rect;
    row.role = role;
    row.group = group;
    row.name = std::move(name);
    row.clickGoesOn = control.clickGoesOn;
    if (!control.normalImage.empty())
        row.look = {ui::RowLook::Kind::ImageButton,
                    std::string(control.normalImage),
                    std::string(control.overImage),
                    control.captionRow ? toQString(text(*control.captionRow)) : QString(),
                    {},
                    true};
    row.press = [this, region = control.region] { pressFrame(region); };
    return row;
}

// Reading order: the title bar's buttons, the page tabs, the page, the help link, OK, Apply, Cancel.
std::vector<ui::ControlRow> MainWindow::rows() {
    const auto name = [this](TextRow row) { return toQString(text(row)); };
    const auto dialog = [this](DialogText id) { return toQString(dialogText(id, s_.data.language())); };
    std::vector<ui::ControlRow> rows;
    for (const TitleBarRow& control : kTitleBarRows) {
        switch (control.region) {
        case TitleBarRegion::Skins:
            rows.push_back(frameRow(control, ControlRole::PushButton, dialog(DialogText::SkinsButton)));
            break;
        case TitleBarRegion::Hide:
            rows.push_back(frameRow(control, ControlRole::PushButton, dialog(DialogText::HideButton)));
            break;
        case TitleBarRegion::Exit:
            rows.push_back(frameRow(control, ControlRole::PushButton, name(TextRow::Exit)));
            break;
        default: {
            const PageState page = control.region == TitleBarRegion::BasicTab ? PageState::Basic : PageState::Advanced;
            rows.push_back(frameRow(control, ControlRole::PageTab,
                                    name(page == PageState::Basic ? TextRow::BasicSettings : TextRow::AdvancedSettings),
                                    kPageTabGroup));
            rows.back().checked = [this, page] { return std::optional<bool>(pageState_ == page); };
        }
        }
    }
    // The real widgets on the art name themselves and show their own state (the chooser opens
    // its own menu): their rows only place them in the reading order.
    if (WindowProfiles* chooser = profiles(); chooser && chooser->chooser() && !chooser->chooser()->isHidden())
        rows.push_back(widgetRow(QStringLiteral("profiles"), layout::kProfileBox, ControlRole::ComboBox,
                                 dialog(DialogText::ProfileLabel), chooser->chooser()));
    if (ShellPage* content = activePage())
        for (ui::ControlRow& row : content->controls()) rows.push_back(std::move(row));
    if (startWithDesktop_)
        rows.push_back(widgetRow(QStringLiteral("startWithDesktop"), layout::kStartWithDesktop, ControlRole::CheckBox,
                                 dialog(DialogText::StartWithDesktop), startWithDesktop_->box()));
    const bool usable = s_.device.connected();
    for (const TitleBarRow& control : kFooterRows) {
        if (control.region == TitleBarRegion::WebLink) {
            rows.push_back(frameRow(control, ControlRole::Link, dialog(DialogText::HelpLinkLabel)));
            continue;
        }
        rows.push_back(frameRow(control, ControlRole::PushButton, name(*control.captionRow)));
        rows.back().disabled = !usable && control.region != TitleBarRegion::Cancel;  // OK and Apply need the mouse
    }
    return rows;
}

void MainWindow::refreshControls() { showRows(rows()); }

MainWindow::~MainWindow() { teardown(); }

MainWindow::InitResult MainWindow::startUp() {
    // 1. one copy per user; a second start asks the first to show its window (unless it was to
    // start hidden), then ends
    if (!s_.instance.acquire(kInstanceLock)) {
        if (!s_.startHidden) s_.instance.callOwner(kInstanceLock, s_.activationToken);
        return InitResult::AlreadyRunning;
    }
    // 2-4. a frameless window; without a taskbar button only where the tray can bring it back
    hasTray_ = s_.tray.available();
    Qt::WindowFlags flags = Qt::FramelessWindowHint | Qt::Window;
    if (hasTray_) flags |= Qt::Tool;
    setWindowFlags(flags);
    // 5. the tray icon
    if (hasTray_) {
        s_.tray.show(kTrayTip, *this);
        s_.tray.setMenuTexts(trayTexts());
    }
    // The page images decode on another core while the handshake below waits for the mouse.
    if (const auto folder = s_.data.skinFolderHint(); !folder.empty())
        skin_.cache.prefetch({folder / "main.png", folder / "BasicSet2.png"});
    // 6. discovery and handshake (MouseFound or MouseNotFound comes through the sink)
    s_.device.findAndHandshake();
    // 7-8. the wake-up event and the listener, running only once the mouse is there
    s_.device.createListener();
    if (s_.device.connected()) s_.device.resumeListener();
    // 9. arrival and removal notices
    startHotplug();
    // 10. "config.bin" and its saved snapshot
    s_.data.loadRecords(records_);
    // 11. the language, then the interface settings of that language
    s_.data.loadLanguage();
    languageKnown_ = true;
    s_.tray.setMenuTexts(trayTexts());
    for (const auto& [code, value] : std::exchange(heldNotices_, {})) OnDeviceNotice(code, value);
    skinChoice_ = s_.data.loadInterfaceSettings();
    captions_ = s_.data.captions();
    // 12-13. the skin: background, window size, shared drawing state
    loadSkin();
    // 14. fonts
    const LanguageFonts fonts = s_.data.fonts();
    skin_.textFont = ui::toQFont(fonts.text);
    skin_.titleFont = ui::toQFont(fonts.title);
    // 15. the Basic page when the mouse is there; else, in its place, why it is not and what to do
    buildPage(PageState::Basic);
    startProfiles();
    startLoginSwitch();
    startAutoSwitching();
    if (const auto calls = s_.instance.callWaitable(); calls != platform::kNoWaitable) {
        secondStarts_ = std::make_unique<platform::WaitableNotifier>(calls, [this] {
            if (s_.instance.takeCalls()) OnSecondStart(s_.instance.activationToken());
        });
    }
    return InitResult::Ready;
}

void MainWindow::startHotplug() {
    const auto changes = s_.device.monitorWaitable();
    if (changes == platform::kNoWaitable) {
        // The program still works without hotplug; the user must restart it after a replug.
        s_.messages.show("RegisterDeviceNotification failed!!!", "");
        return;
    }
    hotplug_ =
        std::make_unique<platform::WaitableNotifier>(changes, [this] { OnMouseChange(s_.device.serviceMonitor()); });
}

void MainWindow::OnMouseChange(DeviceSession::Change change) {
    // A mouse pulled out during an apply is told in the window, which stays for the Apply the
    // message asks for once the mouse is back.
    if (change == DeviceSession::Change::Lost && !tellingNotApplied_) hideWindow();
    if (change == DeviceSession::Change::Found) refreshBasic();
    if (autoSwitching_) autoSwitching_->run();
}

void MainWindow::OnSecondStart(const std::string& activationToken) {
    s_.debugLog(activationToken.empty() ? "second start" : "second start, with an activation token");
    comeBack();
    // Qt's Wayland window asks the compositor for the focus with the token it finds here.
    if (!activationToken.empty()) qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(activationToken));
    showAgain();
}

void MainWindow::loadSkin() {
    ui::useSkin(skin_, s_.data.skinFolder(skinChoice_.name),
                QColor(skinChoice_.textColor.red, skinChoice_.textColor.green, skinChoice_.textColor.blue));
    ui::applySkinPalette(skin_.colors);
    const QImage* background = skin_.cache.get(skin_.folder / "main.png");
    if (!background) return;  // a missing image is skipped: the canvas stays as it is
    setCanvas(background->convertToFormat(QImage::Format_ARGB32_Premultiplied));
    sizeToCanvas();
}

void MainWindow::setPage(PageState page, std::unique_ptr<ShellPage> content) {
    pages_[static_cast<int>(page)] = std::move(content);
}

void MainWindow::buildPage(PageState page) {
    if (pageState_ == page) return;
    const PageState previous = pageState_;
    pageState_ = page;
    if (ShellPage* old = pages_[static_cast<int>(previous)].get()) old->destroyControls();
    if (page == PageState::Basic && !initialSyncDone_ && s_.device.connected()) {
        s_.device.syncSensorSettings();
        // A first run starts from the default captions, in the interface language.
        if (s_.data.firstRun()) {
            captions_ = defaultCaptions(TextCatalogue(s_.data.language()));
            s_.data.saveCaptions(captions_);
        }
        initialSyncDone_ = true;
    }
    drawPage();
}

// Without a usable mouse the Basic tab says why and what to do instead of showing the page.
std::optional<DialogText> MainWindow::noteForMouse() const {
    if (s_.device.connected()) return std::nullopt;
    return s_.device.lastScan() == MouseScan::NotOpenable ? DialogText::MouseNotOpenableNote : DialogText::NoMouseNote;
}

// The Basic tab rebuilt when the mouse came or went since it was drawn.
void MainWindow::refreshBasic() {
    if (pageState_ != PageState::Basic || basicNote_ == noteForMouse()) return;
    if (ShellPage* basic = page(PageState::Basic)) basic->destroyControls();
    pageState_ = PageState::None;
    buildPage(PageState::Basic);
}

ShellPage* MainWindow::activePage() const {
    if (basicNote_) return nullptr;  // the note has no controls
    return pages_[static_cast<int>(pageState_)].get();
}

// The note's first paragraph is its heading, in the title font; the rest follows in the text font.
void MainWindow::drawNote(QPainter& painter, DialogText note) {
    const std::string_view message = dialogText(note, s_.data.language());
    const QString text = toQString(message);
    const qsizetype split = text.indexOf(QStringLiteral("\n\n"));
    const QString heading = split < 0 ? text : text.left(split);
    const QString body = split < 0 ? QString() : text.mid(split + 2);
    const layout::Rect place = layout::kNoteBox;
    QRect box(place.left, place.top, place.width(), place.height());
    constexpr int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    painter.save();
    painter.setPen(skin_.textColor);
    painter.setFont(skin_.titleFont);
    const QRect used = painter.boundingRect(box, flags, heading);
    painter.drawText(box, flags, heading);
    box.setTop(used.bottom() + layout::kNoteBodyGap);
    painter.setFont(skin_.textFont);
    painter.drawText(box, flags, body);
    painter.restore();
    std::string line(message);
    std::replace(line.begin(), line.end(), '\n', ' ');
    s_.debugLog("page note: " + line);
}

void MainWindow::drawPage() {
    const auto dc = paintScope();
    QPainter& p = dc->painter();
    const bool basic = pageState_ == PageState::Basic;
    basicNote_ = basic ? noteForMouse() : std::nullopt;
    // The note stands on the bare background: none of the Basic page's boxes it replaces.
    const char* art = basicNote_ ? "/main.png" : basic ? "/BasicSet2.png" : "/AdvancedSet2.png";
    drawSkinImage(p, skin_, art, 0, 0);
    setArt(art);
    forgetDrawnRows();  // every control is drawn anew, in its normal state
    const layout::Rect t = layout::kPageTitle;
    p.setFont(skin_.titleFont);
    p.setPen(skin_.textColor);
    p.drawText(QRect(t.left, t.top, t.width(), t.height()), Qt::AlignLeft | Qt::AlignVCenter,
               toQString(text(basic ? TextRow::BasicSettings : TextRow::AdvancedSettings)));
    const layout::Rect w = layout::kWebLinkText;
    p.setFont(skin_.textFont);
    // The help page is a local file whose path says little and does not fit: a label instead.
    const QString link = p.fontMetrics().elidedText(
        ui::toQString(dialogText(DialogText::HelpLinkLabel, s_.data.language())), Qt::ElideRight, w.width());
    p.drawText(QRect(w.left, w.top, w.width(), w.height()), Qt::AlignLeft | Qt::AlignVCenter, link);
    drawTitleNote(p);
    if (basicNote_) drawNote(p, *basicNote_);
    else if (ShellPage* content = activePage()) content->build(p, skin_);
    std::vector<ui::ControlRow> shown = rows();
    paintRows(shown, p);
    showRows(std::move(shown));
}

// The window has no frame, so a title that says more than the program's name (the recorder's
// "Press Ctrl+Break key to stop recording") is drawn in the free strip of the skin's title bar.
void MainWindow::drawTitleNote(QPainter& painter) {
    if (pageState_ == PageState::None) return;
    const QRect strip = ui::toQRect(layout::kTitleNote);
    painter.save();
    painter.setClipRect(strip);
    drawSkinImage(painter, skin_, pageState_ == PageState::Basic ? "/BasicSet2.png" : "/AdvancedSet2.png", 0, 0);
    if (windowTitle() != QString::fromUtf8(kWindowTitle)) {
        painter.setFont(skin_.textFont);
        painter.setPen(skin_.textColor);
        painter.drawText(strip, Qt::AlignCenter, windowTitle());
    }
    painter.restore();
}

void MainWindow::changeEvent(QEvent* event) {
    // Un-minimised from the taskbar: without a tray this is how the window comes back.
    if (event->type() == QEvent::WindowStateChange &&
        (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized) &&
        !(windowState() & Qt::WindowMinimized)) {
        comeBack();
    }
    if (event->type() == QEvent::WindowTitleChange && !canvas().isNull() && pageState_ != PageState::None) {
        const auto dc = paintScope();
        drawTitleNote(dc->painter());
    }
    QWidget::changeEvent(event);
}

// The installed help page, or the source tree's README for a program run from its build folder.
void MainWindow::openHelpPage() {
    if (const auto page = findHelpPage(helpPagePlaces())) {
        if (s_.urls.open(fileAddress(*page))) return;
        // No handler for the page (a bare desktop, no xdg-open): say where it is, to copy.
        const QString where = ui::toQString(dialogText(DialogText::HelpPageNotOpened, s_.data.language()));
        const auto path = std::filesystem::absolute(*page).lexically_normal();
        s_.messages.show(where.arg(QString::fromStdString(utf8Of(path))).toStdString(), {});
        return;
    }
    const QString missing = ui::toQString(dialogText(DialogText::HelpPageMissing, s_.data.language()));
    s_.messages.show(missing.arg(QString::fromStdString(utf8Of(helpPagePlaces().front()))).toStdString(), {});
}

void MainWindow::answerClick(QPoint point) {
    const std::vector<const ui::ControlRow*> hits = ui::rowsClickedAt(focusChain().rows(), point.x(), point.y());
    const auto onFrame = [](const ui::ControlRow* row) {
        const auto same = [row](const TitleBarRow& control) { return row->id == QLatin1StringView(control.id); };
        return std::any_of(kTitleBarRows.begin(), kTitleBarRows.end(), same) ||
               std::any_of(kFooterRows.begin(), kFooterRows.end(), same);
    };
    if (hits.empty() || !onFrame(hits.front())) {
        // The page answers its own clicks: they also close its open lists.
        if (ShellPage* page = activePage()) page->click(point.x(), point.y());
        return;
    }
    ui::clickRowAt(focusChain().rows(), point.x(), point.y(), [this] { return tornDown_; });
}

void MainWindow::pressFrame(TitleBarRegion region) {
    switch (region) {
    case TitleBarRegion::Ok:
        if (!s_.device.connected()) return;
        // An apply the mouse did not take whole keeps the window, where Apply can be pressed again.
        if (applyAndCommit()) hideWindow();
        return;
    case TitleBarRegion::Apply:
        if (s_.device.connected()) applyAndCommit();
        return;
    case TitleBarRegion::Cancel:
        revertShownRecord();
        if (autoSwitching_) autoSwitching_->run();
        hideWindow();
        return;
    case TitleBarRegion::Skins: openSkinsDialog(); return;
    case TitleBarRegion::Hide: hideWindow(); return;
    case TitleBarRegion::Exit: exitProgram(); return;
    case TitleBarRegion::BasicTab: buildPage(PageState::Basic); return;
    case TitleBarRegion::AdvancedTab: buildPage(PageState::Advanced); return;
    case TitleBarRegion::WebLink: openHelpPage(); return;
    }
}

// The record to the mouse, then "config.bin" and the captions, all under the data-folder lock:
// a tarvikctl load or set waits for the whole set or is refused, so the active files never mix
// two sets. The files keep the edits either way; only an apply whose every command went through
// is remembered and told as done.
bool MainWindow::applyAndCommit() {
    std::optional<DataFolderLock> lock;
    if (const auto config = s_.data.configFile(); !config.empty()) lock.emplace(config);
    if (profiles_) profiles_->applying();
    const ApplyOutcome outcome = s_.device.applySettings(records_.current);
    // The captions are saved after "config.bin", as the last step of every apply.
    s_.data.saveCaptions(captions_);
    records_.commit();
    if (profiles_) profiles_->applied(records_.current, outcome.done());
    lock.reset();
    if (s_.applyPointerSettings) s_.applyPointerSettings(records_.current);
    if (!outcome.done()) tellNotApplied(outcome);
    if (autoSwitching_) autoSwitching_->run();  // a switch that waited for these edits goes now
    return outcome.done();
}

void MainWindow::tellNotApplied(const ApplyOutcome& outcome, const std::string& profile) {
    const LanguageId language = s_.data.language();
    QString text;
    if (outcome.busy) {
        text = ui::toQString(dialogText(DialogText::ApplyMouseBusy, language));
    } else {
        const DialogText row = profile.empty() ? DialogText::ApplyIncomplete : DialogText::ProfileIncomplete;
        text = ui::toQString(dialogText(row, language));
        if (!profile.empty()) text = text.arg(QString::fromStdString(profile));
        text = text.arg(outcome.through).arg(kApplySettingsCommands);
    }
    s_.debugLog("apply not done: " + outcome.describe());
    tellingNotApplied_ = true;
    s_.messages.show(text.toStdString(), "Warning");
    tellingNotApplied_ = false;
}

void MainWindow::openSkinsDialog() {
    if (!runSkinsDialog) return;
    const std::optional<SkinChoice> chosen = runSkinsDialog(skinChoice_);
    if (!chosen) return;
    skinChoice_ = *chosen;
    s_.data.saveSkinChoice(skinChoice_);
    ui::useSkin(skin_, s_.data.skinFolder(skinChoice_.name),
                QColor(skinChoice_.textColor.red, skinChoice_.textColor.green, skinChoice_.textColor.blue));
    ui::applySkinPalette(skin_.colors);
    // Rebuild the page that is shown with the new images; "/main.png" stays as loaded.
    const PageState shown = pageState_;
    if (shown != PageState::None) {
        pageState_ = PageState::None;
        buildPage(shown);
    }
    raise();
    activateWindow();
}

void MainWindow::hideWindow() {
    s_.debugLog("window hidden");
    // A minimised window keeps its taskbar entry, the way back without a tray on X11. On
    // Wayland the program cannot bring a minimised window back by itself; a hidden one is
    // mapped anew when shown, on every compositor.
    place_.remember(*this);
    if (hasTray_ || onWayland()) hide();
    else showMinimized();
}

void MainWindow::exitProgram() {
    teardown();
    if (s_.exitProcess) s_.exitProcess(0);
}

void MainWindow::teardown() {
    if (tornDown_) return;
    tornDown_ = true;
    bridge_->close();  // a notice in flight must not hold the listener while we stop it
    hotplug_.reset();
    s_.device.teardown();
    if (hasTray_) s_.tray.remove();
}

// The chooser on the page strip and the profiles in the tray menu, above "Exit".
void MainWindow::startProfiles() {
    if (!s_.profiles) return;
    WindowProfileHooks hooks{
        [this] { return s_.data.language(); },
        [this] { return toBytes(records_.current) != toBytes(records_.saved); },
        [this] { reloadActiveFiles(); },
        [this] { return records_.current; },
        [this](const ConfigRecord& record) {
            const ApplyOutcome outcome = s_.device.applySettings(record);
            if (s_.applyPointerSettings) s_.applyPointerSettings(record);
            return outcome;
        },
        [this](const ApplyOutcome& outcome, const std::string& name) { tellNotApplied(outcome, name); },
        [this]() -> std::optional<std::string> {
            if (!s_.device.connected()) return std::nullopt;
            return mouseIdentity(s_.device.sensorType(), s_.device.connectionId());
        },
        [this](const std::string& text) { showNotice(text); },
        [this](const std::string& text) { s_.messages.show(text, {}); },
        [this](const std::vector<std::string>& names, const std::string& active) {
            if (hasTray_) s_.tray.setProfiles(names, active);
        },
        [this](const QString& prompt, const QString& initial) -> std::optional<std::string> {
            return askProfileName ? askProfileName(prompt, initial) : std::nullopt;
        },
        [this](const QString& question) { return confirmProfile && confirmProfile(question); }};
    profiles_ = std::make_unique<WindowProfiles>(
        *s_.profiles, std::move(hooks),
        std::make_unique<ProfileChooser>(this, skin_, [this] { return s_.data.language(); }));
    refreshControls();  // the chooser is a focus stop of the window
}

// The active files read again after a profile load: the record, the captions and the page.
void MainWindow::reloadActiveFiles() {
    s_.debugLog("profiles: read the active files again");
    s_.data.loadRecords(records_);
    s_.data.reloadInterfaceSettings();
    captions_ = s_.data.captions();
    const PageState shown = pageState_;
    if (shown == PageState::None) return;
    if (ShellPage* content = page(shown)) content->destroyControls();
    pageState_ = PageState::None;
    buildPage(shown);
}

// A notice of the program's own, shown as the mouse's switches are.
void MainWindow::showNotice(const std::string& text) {
    s_.debugLog("notice: " + text);
    constexpr int kNoticeMs = 5000;
    const std::string title(dialogText(DialogText::BalloonInfo, s_.data.language()));
    if (hasTray_) s_.tray.balloon(title, text, kNoticeMs);
    else s_.notifier.notify(title, text, kNoticeMs);
}

void MainWindow::trayProfileChosen(const std::string& name) {
    if (profiles_) profiles_->load(name);
}

void MainWindow::OnDeviceNotice(int code, int value) {
    if (!languageKnown_) {
        heldNotices_.emplace_back(code, value);
        return;
    }
    const std::optional<Balloon> balloon = balloonFor(code, value, *this);
    if (!balloon) return;
    s_.debugLog(balloonLogLine(code, value, *balloon));
    // The title is "Info" or "Warning" in the log; the user reads it in the interface language.
    const std::string title(dialogText(
        balloon->title == "Warning" ? DialogText::BalloonWarning : DialogText::BalloonInfo, s_.data.language()));
    if (hasTray_) s_.tray.balloon(title, balloon->text, balloon->timeoutMs);
    else s_.notifier.notify(title, balloon->text, balloon->timeoutMs);
}

void MainWindow::trayClicked() {
    if (!s_.device.connected()) {
        OnDeviceNotice(noticeNumber(NoticeCode::MouseNotFound), 0);  // the window stays hidden
        return;
    }
    comeBack();
    showAgain();
}

// Cancel puts everything back at once: the record, the captions last saved and the page that
// is shown, rebuilt from them. Whether the window then hides (a window manager may not
// minimise it) and however it comes back, nothing cancelled is left for a later Apply.
void MainWindow::revertShownRecord() {
    records_.revert();
    s_.data.reloadInterfaceSettings();
    captions_ = s_.data.captions();
    const PageState shown = pageState_ == PageState::None ? PageState::Basic : pageState_;
    if (ShellPage* current = pages_[static_cast<int>(pageState_)].get()) current->destroyControls();
    pageState_ = PageState::None;
    buildPage(shown);
}

// Every way back (tray, taskbar, a second start) shows the Basic page once the mouse is there.
void MainWindow::comeBack() {
    if (!initialSyncDone_ && s_.device.connected()) buildPage(PageState::Basic);
    refreshBasic();
}

void MainWindow::showAgain() {
    s_.debugLog("window shown");
    place_.restore(*this);
    showNormal();
    raise();
    activateWindow();
}

// "Show Tarvik" leads back to the window whether or not the mouse is there: without it the
// window says so where the Basic page stands, and the Advanced page still works.
void MainWindow::trayShowChosen() {
    comeBack();
    showAgain();
}

void MainWindow::trayExitChosen() { exitProgram(); }

void MainWindow::trayStartWithDesktopChosen(bool on) {
    if (startWithDesktop_) startWithDesktop_->set(on);
}

void MainWindow::trayAutoSwitchChosen(bool on) {
    if (autoSwitching_) autoSwitching_->setOn(on);
}

// The program in front followed, and its profile loaded as the menu loads one, while the rules
// say so; the tray shows whether switching is on.
void MainWindow::startAutoSwitching() {
    if (!profiles_ || !s_.activeWindow || !s_.clock) return;
    AutoSwitchHooks hooks{[this] { return s_.device.connected(); },
                          [this] { return toBytes(records_.current) != toBytes(records_.saved); },
                          [this] { return s_.data.language(); },
                          [this](const std::string& text) { showNotice(text); },
                          s_.debugLog,
                          [this](std::optional<bool> on) {
                              if (hasTray_) s_.tray.setAutoSwitch(on);
                          }};
    autoSwitching_ =
        std::make_unique<AutoSwitching>(*s_.activeWindow, *s_.clock, *profiles_,
                                        dataPathsIn(profiles_->store().folder().parent_path()), std::move(hooks));
}

platform::TrayMenuTexts MainWindow::trayTexts() const {
    const LanguageId language = s_.data.language();
    return {std::string(dialogText(DialogText::TrayShow, language)),
            std::string(dialogText(DialogText::StartWithDesktop, language)), text(TextRow::Exit),
            std::string(dialogText(DialogText::AutoSwitchTray, language))};
}

// The footer's switch and the tray's item for the login entry.
void MainWindow::startLoginSwitch() {
    if (!s_.autostart) return;
    startWithDesktop_ = std::make_unique<StartWithDesktop>(
        StartWithDesktop::Services{*s_.autostart, s_.loginCommand, s_.messages, hasTray_ ? &s_.tray : nullptr,
                                   [this] { return s_.data.language(); }},
        this, skin_);
    refreshControls();  // the switch is a focus stop of the window
}

std::string MainWindow::text(TextRow row) const { return s_.data.text(row); }

std::string MainWindow::dpiName(int stage) const {
    if (stage < 1 || stage > static_cast<int>(kDpiStageCount)) return {};
    const auto level = records_.current.dpiLevel[static_cast<std::size_t>(stage - 1)];
    return std::string(DpiLabel(static_cast<std::uint8_t>(s_.device.sensorType()), level));
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
    const QPoint point = artPoint(event->position());
    s_.debugLog("press of button " + std::to_string(static_cast<int>(event->button())) + " at " +
                std::to_string(point.x()) + "," + std::to_string(point.y()));
    if (event->button() == Qt::LeftButton && isDragPoint(point.x(), point.y())) {
        focusChain().pointerUsed();
        // The compositor moves the window (on Wayland only it can); by hand where it cannot.
        if (windowHandle() && windowHandle()->startSystemMove()) return;
        dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
        return;
    }
    SkinnedSurface::mousePressEvent(event);
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
    if (dragOffset_ && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - *dragOffset_);
        return;
    }
    SkinnedSurface::mouseMoveEvent(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent*) { dragOffset_.reset(); }

void MainWindow::unusedKey(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        hideWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->ignore();  // closing only hides; the program ends through Exit
    hideWindow();
}

}  // namespace tarvik
