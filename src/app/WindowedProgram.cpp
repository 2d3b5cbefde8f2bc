// Wiring of the windowed program: real or simulated mouse, data files, Qt services, window.
#include "app/WindowedProgram.h"

#include <QApplication>
#include <QIcon>
#include <QInputDialog>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QTranslator>

#include <fstream>
#include <iostream>

#include "app/AdvancedDelayPrompt.h"
#include "app/AdvancedPage.h"
#include "app/AppIcon.h"
#include "app/MainWindow.h"
#include "app/QtTranslations.h"
#include "app/SkinnedParameterDialogs.h"
#include "app/SkinsDialog.h"
#include "base/FileNames.h"
#include "platform/QuitSignals.h"
#include "platform/SystemServices.h"
#include "platform/qt/QtColorChooser.h"
#include "platform/qt/QtDesktopNotifier.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QtTray.h"
#include "platform/qt/QtUrlOpener.h"
#include "platform/qt/WaitableNotifier.h"
#include "session/AppData.h"
#include "session/AppOptions.h"
#include "session/DeviceStack.h"
#include "session/LaunchAtLogin.h"
#include "session/LinkSession.h"
#include "session/PressSocket.h"
#include "simulator/SimulatorBackend.h"
#include "ui/TextCatalogue.h"

namespace tarvik {
namespace {

// The debug log: off by default, on with --debug or QT_LOGGING_RULES="tarvik.debug=true";
// Qt's default pattern prints each entry as "tarvik: <line>".
Q_LOGGING_CATEGORY(tarvikLog, "tarvik", QtInfoMsg)

void debugLine(const std::string& line) { qCDebug(tarvikLog).noquote() << QString::fromStdString(line); }

std::vector<std::string> argumentsOf(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return args;
}

// --help and --version answer before Qt starts, so they work without a display. Nullopt
// when the program goes on to open its window.
std::optional<int> answerWithoutWindow(const AppOptions& options) {
    if (options.help) std::cout << appUsage();
    else if (options.version) std::cout << "tarvik " << TARVIK_VERSION << '\n';
    else return std::nullopt;
    std::cout << std::flush;
    return std::cout ? 0 : 1;  // a full disk or a closed stdout is a failure, not a silent success
}

}  // namespace

int runWindowedProgram(int argc, char** argv) {
    // SIGTERM (logout, shutdown) and SIGINT end the program as Exit does, so the listener stops,
    // the handles close, the wire log is flushed and the control socket removed. Taken over
    // first: every thread started later leaves them to the event loop, which watches them.
    // Arguments Qt takes itself (-platform wayland) fail this first reading; they are read
    // again below, once QApplication has taken its own out.
    if (const AppOptionsResult early = parseAppOptions(argumentsOf(argc, argv)); early.options) {
        if (const auto code = answerWithoutWindow(*early.options)) return *code;
        // The debug log goes to standard error even where Qt would send it elsewhere (to the
        // debugger's channel, for a Windows program without a console).
        if (early.options->debug) qputenv("QT_FORCE_STDERR_LOGGING", "1");
    }
    const platform::QuitSignals quitSignals;
    // Qt warns, and some of its services fail, without a private runtime folder.
    if (const std::string error = platform::prepareToolkitEnvironment(); !error.empty())
        std::cerr << "tarvik: no private runtime folder: " << error << '\n';
#if defined(Q_OS_WIN)
    // Windows' own style paints message boxes and the color chooser in the system's colors and
    // only their text in the skin's: light text on white. Fusion takes the skin's palette whole,
    // as the Linux window's style does.
    QApplication::setStyle(QStringLiteral("fusion"));
#endif
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvik"));
    QApplication::setQuitOnLastWindowClosed(false);  // hiding the window never ends the program

    std::vector<std::string> args;
    for (const QString& arg : QApplication::arguments().mid(1)) args.push_back(arg.toStdString());
    const AppOptionsResult parsed = parseAppOptions(args);
    if (!parsed.options) {
        std::cerr << "tarvik: " << parsed.error << '\n' << appUsage();
        return 2;
    }
    const AppOptions& options = *parsed.options;
    if (const auto code = answerWithoutWindow(options)) return *code;
    if (options.debug) QLoggingCategory::setFilterRules(QStringLiteral("tarvik.debug=true"));

    const std::filesystem::path exe = currentExecutablePath();
    const DataPaths paths = resolveDataPaths(options.dataDir, exe, processEnv);
    ensureConfigFile(paths, findFactoryConfig(exe));
    // Qt's own texts (message box buttons, the color chooser) in the interface language.
    QTranslator qtTexts;
    const LanguageId language = ReadLanguage(paths.strIni);
    if (loadQtCatalogue(qtTexts, language, qtTranslationsFolder())) QApplication::installTranslator(&qtTexts);
    else if (language != LanguageId::EN)
        debugLine("Qt's Chinese texts were not found in " + qtTranslationsFolder().toStdString() +
                  " (install qt6-translations-l10n): buttons of message boxes stay English");
    AppData data(paths, skinsFolder(exe));

    // The mouse: the system's HID interfaces, or the simulated firmware with its own change notices.
    DeviceStack stack(options.simulateSensor, options.simulateFault);
    if (std::string error; options.wireLog && !stack.logWireTo(*options.wireLog, &error)) {
        std::cerr << "tarvik: " << error << '\n';
        return 2;
    }
    simulator::SimulatorBackend* simulated = stack.simulated();
    LinkSession session(stack.backend(), stack.monitor(), stack.clock());
    stack.watch(session.link());

    const std::unique_ptr<platform::SingleInstance> instance =
        platform::makeSystemInstanceLock(paths.configBin.parent_path());
    const AppIcon icon = findAppIcon(exe);
    platform::QtDesktopNotifier notifier(icon.notificationIcon);
    platform::QtTray tray({icon.icon, QStringLiteral("tarvik"), icon.themeFolder}, notifier);
    platform::QtMessageBox messages;
    messages.setCaptionText([&data](const std::string& caption) {
        return caption == "Warning" ? std::string(dialogText(DialogText::BalloonWarning, data.language())) : caption;
    });
    platform::QtColorChooser colors;
    platform::QtUrlOpener urls;
    RecordPair records;

    // The desktop's pointer settings: read once into the record, written after OK and Apply.
    const std::unique_ptr<platform::PointerSettings> desktopPointer = platform::makeSystemPointerSettings();
    std::optional<PointerSettingsSync> pointerSync;  // speaks through the window, made with it
    const auto applyPointer = [&](const ConfigRecord&) {
        // The record itself: a first write reads the desktop into it when the page never showed.
        if (pointerSync) pointerSync->writePointerSettings(records.current);
    };
    // The token is this start's to hand on: Qt must not also spend it on a window of its own.
    const std::string activationToken = qEnvironmentVariable("XDG_ACTIVATION_TOKEN").toStdString();
    qunsetenv("XDG_ACTIVATION_TOKEN");
    ShellServices services{
        *instance,    tray,           messages, colors,    urls,
        notifier,     session,        data,     debugLine, [](int code) { QApplication::exit(code); },
        applyPointer, activationToken};
    services.profiles.emplace(paths);
    const std::unique_ptr<platform::Autostart> autostart = platform::makeSystemAutostart();
    services.autostart = autostart.get();
    services.loginCommand = autostartCommand(exe, options.dataDir);
    services.startHidden = options.hidden;
    const std::unique_ptr<platform::ActiveWindowWatcher> activeWindow = platform::makeSystemActiveWindowWatcher();
    services.activeWindow = activeWindow.get();
    services.clock = &stack.clock();
    MainWindow dlg(std::move(services), records);
    messages.setOwner(&dlg);
    colors.setOwner(&dlg);
    pointerSync.emplace(*desktopPointer, dlg.sink());
    dlg.setPage(PageState::Advanced,
                makeAdvancedPage(dlg, records.current, data, messages, *pointerSync, data.paths().recordIni,
                                 delayDialogPrompt(
                                     dlg.skin(), [&data] { return data.language(); }, messages, &dlg)));
    SkinnedParameterDialogs parameterDialogs(
        &dlg, dlg.skin(), [&data] { return data.language(); }, messages, data.paths().recordIni);
    dlg.setParameterDialogs(&parameterDialogs);
    QApplication::setWindowIcon(icon.icon);
    session.saveFiles = [&](const ConfigRecord& record) { data.saveConfig(record); };
    dlg.runSkinsDialog = [&](const SkinChoice& current) -> std::optional<SkinChoice> {
        SkinsDialog dialog(dlg.skin(), data, current, colors, messages, &dlg);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.choice();
    };

    dlg.askProfileName = [&dlg](const QString& prompt, const QString& initial) -> std::optional<std::string> {
        bool ok = false;
        const QString name =
            QInputDialog::getText(&dlg, QStringLiteral("Tarvik"), prompt, QLineEdit::Normal, initial, &ok);
        if (!ok) return std::nullopt;
        return name.toStdString();
    };
    dlg.confirmProfile = [&dlg](const QString& question) {
        return QMessageBox::question(&dlg, QStringLiteral("Tarvik"), question) == QMessageBox::Yes;
    };

    if (dlg.startUp() == MainWindow::InitResult::AlreadyRunning) return 0;
    // --hidden (the login entry's start): in the tray, or where there is none as a hide leaves it.
    if (options.hidden) dlg.hideWindow();
    else dlg.show();

    // With the simulated mouse, tarvikctl press makes it send event reports.
    std::unique_ptr<simulator::ControlServer> control;
    std::unique_ptr<platform::WaitableNotifier> controlNotifier;
    if (simulated) {
        std::string error;
        control = listenForPresses(*simulated, &error);
        if (control) {
            controlNotifier = std::make_unique<platform::WaitableNotifier>(control->waitable(),
                                                                           [&control] { control->serviceOne(); });
        } else {
            debugLine("tarvikctl press is unavailable: " + error);
        }
    }
    std::unique_ptr<platform::WaitableNotifier> quitNotifier;
    if (quitSignals.waitable() != platform::kNoWaitable)
        quitNotifier =
            std::make_unique<platform::WaitableNotifier>(quitSignals.waitable(), [] { QApplication::exit(0); });
    const int code = QApplication::exec();
    dlg.teardown();
    if (const std::string problem = stack.wireLogProblem(); !problem.empty()) {
        std::cerr << "tarvik: " << problem << '\n';
        return code == 0 ? 1 : code;
    }
    return code;
}

}  // namespace tarvik
