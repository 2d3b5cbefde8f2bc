// The commands of tarvikctl over the core: data files, the device link and the simulated mouse.
#include "cli/Commands.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string_view>

#include "base/FileNames.h"
#include "base/SafeFile.h"
#include "base/Text.h"
#include "base/TextEncoding.h"
#include "cli/ApplyReport.h"
#include "cli/AutostartCommand.h"
#include "cli/CommandTable.h"
#include "cli/CompletionWords.h"
#include "cli/ConsoleSink.h"
#include "cli/DataFolderWait.h"
#include "cli/Emulate.h"
#include "cli/PlatformTexts.h"
#include "cli/ProfileCommand.h"
#include "cli/RecordReport.h"
#include "cli/SetCommand.h"
#include "device/CommandLock.h"
#include "device/Commands.h"
#include "device/Discovery.h"
#include "device/EventListener.h"
#include "device/Handshake.h"
#include "device/Sequences.h"
#include "macros/MacroSlot.h"
#include "macros/MacroStore.h"
#include "platform/QuitSignals.h"
#include "platform/SystemClock.h"
#include "platform/SystemServices.h"
#include "platform/Waitable.h"
#include "session/DeviceStack.h"
#include "session/LaunchAtLogin.h"
#include "session/ManagedFiles.h"
#include "session/PressSocket.h"
#include "session/Profiles.h"
#include "session/RecordDocument.h"
#include "settings/ConfigFile.h"
#include "settings/DataLocation.h"
#include "settings/InterfaceSettings.h"
#include "ui/Language.h"
#include "ui/TextCatalogue.h"

namespace tarvik::cli {

namespace {

// What every command may need: the data files, the language and the record, with the
// device link built only when a command talks to the mouse.
class Tool {
public:
    Tool(const CliOptions& options, std::ostream& out, std::ostream& err)
        : options(options),
          out(out),
          err(err),
          exe(currentExecutablePath()),
          paths(resolveDataPaths(options.dataDir, exe, processEnv)),
          catalogue(ApplyCatalogue(ReadLanguage(paths.strIni))),
          noticeTexts(catalogue, record, image.sensorTypeInUse),
          sink(out, err, noticeTexts) {
        file.path = paths.configBin;
    }

    // Puts the factory "config.bin" in place when the data folder has none, then loads it.
    ConfigLoad loadRecord() {
        ensureConfigFile(paths, findFactoryConfig(exe));
        return LoadConfig(file, record, sink);
    }

    // Loads the record a command is going to write, holding the data-folder lock from here to
    // the command's end so another save of these files waits for this load and save. A file
    // that cannot be loaded, or a folder another program keeps saving in, stops the command with
    // one message saying why, before anything reaches the mouse or the disk.
    bool loadRecordToWrite() {
        ensureConfigFile(paths, findFactoryConfig(exe));
        if (!holdFolder()) return false;
        const ConfigLoad load = ReadConfigFile(file, record);
        if (!load.loaded())
            err << "tarvikctl: cannot load " << utf8Of(paths.configBin) << ": " << load.reason()
                << "; nothing was changed\n";
        return load.loaded();
    }

    // The data-folder lock for a command that writes, waited for briefly; false (told) when
    // another program kept saving there.
    bool holdFolder() {
        if (holdDataFolder(writeLock, paths.configBin, folderClock)) return true;
        err << "tarvikctl: another Tarvik program is saving in " << utf8Of(paths.dir)
            << "; nothing was changed: try again when it is done\n";
        return false;
    }

    // Saves "config.bin"; false with the reason told when it could not be written.
    bool saveRecord() {
        const std::error_code error = SaveConfig(file, record, sink);
        if (error) err << "tarvikctl: could not save " << utf8Of(paths.configBin) << ": " << error.message() << '\n';
        return !error;
    }

    // Builds the device link and runs discovery and the handshake; true when the mouse
    // answered the scrambled handshake. Notices of the search are shown unless `quiet`.
    // A wire log that cannot be written stops here, said once (see noMouse).
    bool connect(bool quiet = false) {
        stack.emplace(options.simulateSensor, options.simulateFault);
        if (seams && seams->simulator && stack->simulated()) seams->simulator(*stack->simulated());
        std::string error;
        if (options.wireLog && !stack->logWireTo(*options.wireLog, &error)) {
            err << "tarvikctl: " << error << '\n';
            wireLogFailed = true;
            return false;
        }
        stack->watch(link);
        sink.setQuiet(quiet);
        scan = ScanForMouse(link, stack->backend(), sink);
        if (scan == MouseScan::Opened) {
            Handshake(link, stack->clock(), sink);
        } else {
            sink.notice(noticeNumber(NoticeCode::MouseNotFound), 0);
            link.connected = 0;
        }
        sink.setQuiet(false);
        return link.connected.load() == 1;
    }

    DeviceContext context() { return {link, stack->clock(), sink, image}; }

    // The captions saved with the record: the defaults on a first run, as the Basic page
    // resets them, else those of "str.ini".
    Captions savedCaptions() const {
        return file.firstRunFlag == 0 ? defaultCaptions(catalogue)
                                      : LoadInterfaceSettings(paths.strIni, catalogue.captionSection()).captions;
    }

    // One line that says why there is no connection and what to do, and its exit code; a wire
    // log that could not be written was said already by connect() and is a usage error.
    int noMouse() {
        if (wireLogFailed) return kExitUsage;
        switch (scan) {
        case MouseScan::NotOpenable: err << platformTexts().mouseNotOpenableLine; return kExitMouseNotOpenable;
        case MouseScan::Absent:
            err << "tarvikctl: no Tarvik mouse (04D9:A09F) is connected: plug it in, or try --simulate.\n";
            return kExitNoMouse;
        case MouseScan::Opened:
        case MouseScan::Failed: break;
        }
        err << "tarvikctl: the Tarvik mouse (04D9:A09F) did not answer: unplug it and plug it in again.\n";
        return kExitNoMouse;
    }

    const CliOptions& options;
    std::ostream& out;
    std::ostream& err;
    std::filesystem::path exe;
    DataPaths paths;
    TextCatalogue catalogue;
    ConfigRecord record;
    ConfigFile file;
    DeviceImage image;
    DeviceLink link;
    RecordNoticeTexts noticeTexts;
    ConsoleSink sink;
    std::optional<DeviceStack> stack;
    const CommandSeams* seams = nullptr;
    std::optional<DataFolderLock> writeLock;
    platform::SystemClock folderClock;
    MouseScan scan = MouseScan::Absent;
    bool wireLogFailed = false;
};

std::string hex(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (auto b : bytes) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02x", b);
        text += digits;
    }
    return text;
}

int status(Tool& tool) {
    if (!tool.connect()) return tool.noMouse();
    auto ctx = tool.context();
    readSensorSettings(ctx);
    std::uint16_t eventLength = 0;
    const bool events = tool.link.eventReader(&eventLength) != nullptr;
    tool.out << "mouse:           connected" << (tool.stack->simulated() ? " (simulated)" : "") << '\n'
             << "command channel: " << (tool.link.scrambled ? "scrambled" : "plain") << '\n'
             << "sensor type:     " << int(tool.image.sensorSettings[0]) << '\n'
             << "report lengths:  feature " << tool.link.featureReportLength << ", input "
             << tool.link.commandInputLength << ", output " << tool.link.commandOutputLength << ", event "
             << (events ? std::to_string(eventLength) : std::string("(no event collection)")) << '\n';
    return kExitOk;
}

// Why a save failed, in words a user can act on.
std::string saveFailure(const std::error_code& error) {
    if (error == std::errc::illegal_byte_sequence) return "a caption is not UTF-8 text";
    return error.message();
}

// The first caption that is not UTF-8 text, as "str.ini"'s key names it; "" when all are.
std::string captionNotUtf8(const Captions& captions) {
    for (int mode = 0; mode < 2; ++mode)
        for (std::size_t b = 0; b < kButtonCount; ++b)
            if (!isValidUtf8((mode == 0 ? captions.modeA : captions.modeB)[b])) return captionKey(mode, b);
    return {};
}

// Saves "config.bin", then the captions in "str.ini" (when given), and says what was saved,
// what was not and why, and what that leaves: `mouseHasThem` when the mouse already holds the
// new settings. A caption save is not tried once "config.bin" failed, so the two files never
// describe different buttons. True when everything was saved (said by savedLine).
bool saveFiles(Tool& tool, const Captions* captions, bool mouseHasThem) {
    const std::string config = utf8Of(tool.paths.configBin), strIni = utf8Of(tool.paths.strIni);
    const std::string mouse = mouseHasThem ? "the mouse already holds the new settings; " : "";
    // A caption that could not be saved is found before either file changes.
    if (const std::string key = captions ? captionNotUtf8(*captions) : ""; !key.empty()) {
        tool.err << "tarvikctl: the caption " << key << " is not UTF-8 text (a macro name of "
                 << utf8Of(tool.paths.recordIni) << " in another encoding?); " << mouse << "neither " << config
                 << " nor " << strIni << " was changed\n";
        return false;
    }
    if (const std::error_code error = SaveConfig(tool.file, tool.record, tool.sink)) {
        tool.err << "tarvikctl: could not save " << config << ": " << saveFailure(error) << "; " << mouse << "neither "
                 << config << " nor " << strIni << " was changed\n";
        return false;
    }
    if (!captions) return true;
    if (const std::error_code error = SaveCaptions(tool.paths.strIni, tool.catalogue.captionSection(), *captions)) {
        tool.err << "tarvikctl: saved " << config << ", but could not save the captions in " << strIni << ": "
                 << saveFailure(error) << "; " << mouse << strIni << " keeps the old captions\n";
        return false;
    }
    return true;
}

void savedLine(Tool& tool) {
    tool.out << "  saved " << utf8Of(tool.paths.configBin) << " and the captions in " << utf8Of(tool.paths.strIni)
             << '\n';
}

// Writes the loaded record to the connected, synchronised mouse and saves it with `captions`.
// Only an apply whose every command went through is "applied", and only then remembered, so a
// profile load after this one knows whether it must send its record; the files are saved either way.
int applyLoaded(Tool& tool, const Captions& captions) {
    auto ctx = tool.context();
    ProfileStore profiles(tool.paths);
    if (!profiles.forgetApplied()) tool.err << unclearedMemoryLine(tool.paths.dir);
    const ApplyOutcome outcome = ApplySettings(ctx, tool.record, {});
    const bool saved = saveFiles(tool, &captions, /*mouseHasThem=*/outcome.done());
    if (outcome.done()) {
        profiles.rememberApplied(tool.record, mouseIdentity(tool.image.sensorTypeInUse, tool.link.connection));
        tool.out << "applied " << utf8Of(tool.paths.configBin) << " to the mouse (sensor type "
                 << int(tool.image.sensorTypeInUse) << ")\n"
                 << "  report rate code " << int(tool.record.reportRateCode) << ", DPI codes "
                 << hex(tool.image.dpiCodes) << ", lighting " << hex(tool.image.lightEffect) << '\n';
    } else {
        tool.err << "tarvikctl: " << notAppliedReason(outcome, "run the command again") << '\n';
    }
    if (saved) savedLine(tool);
    return saved && outcome.done() ? kExitOk : kExitFailed;
}

int apply(Tool& tool) {
    if (!tool.loadRecordToWrite()) return kExitFailed;
    if (!tool.connect()) return tool.noMouse();
    auto ctx = tool.context();
    // The sensor type read here picks the DPI codes the apply writes: one hold for both.
    const CommandLock hold(tool.link, tool.stack->clock());
    SyncSensorSettings(ctx);
    return applyLoaded(tool, tool.savedCaptions());
}

// Connects for set and default; false when the command must stop: no mouse for --apply, or
// a wire log that cannot be written. Without --apply a missing mouse leaves sensor type 0.
bool reachMouse(Tool& tool, bool toMouse) {
    if (tool.connect(/*quiet=*/!toMouse)) {
        auto ctx = tool.context();
        toMouse ? SyncSensorSettings(ctx) : readSensorSettings(ctx);
        return true;
    }
    if (toMouse || tool.wireLogFailed) return false;
    tool.err << "tarvikctl: no mouse answered; DPI values are those of sensor type 0\n";
    return true;
}

// set and default: the mouse is asked for its sensor type when DPI values are named, and is
// needed with --apply; a refused setting changes neither file and sends no setting. Words
// that need no sensor type are checked before the mouse is looked for.
int edit(Tool& tool, SetResult (*run)(std::span<const std::string>, SetTarget&)) {
    const std::vector<std::string>& words = tool.options.words;
    const bool toMouse = tool.options.flag("--apply") != nullptr;
    if (!tool.loadRecordToWrite()) return kExitFailed;
    const bool needsSensor = run == runSet && needsSensorType(words);
    Captions captions = tool.savedCaptions();
    const CommandFlag* mode = tool.options.flag("--mode");
    SetTarget target{tool.record,          captions,
                     tool.catalogue,       0,
                     tool.paths.recordIni, mode ? std::optional<std::string>(mode->value) : std::nullopt};
    SetResult result = needsSensor ? SetResult{} : run(words, target);
    if (needsSensor || result.done) {
        if ((toMouse || needsSensor) && !reachMouse(tool, toMouse)) return tool.noMouse();
        target.sensorType = tool.image.sensorSettings[0];
        if (needsSensor) result = run(words, target);
    }
    if (!result.done) {
        tool.err << "tarvikctl: " << result.message << "; nothing was changed\n";
        return kExitUsage;
    }
    tool.out << result.message << '\n';
    if (toMouse) return applyLoaded(tool, captions);
    if (!saveFiles(tool, &captions, /*mouseHasThem=*/false)) return kExitFailed;
    savedLine(tool);
    return kExitOk;
}

int set(Tool& tool) { return edit(tool, runSet); }
int restoreDefault(Tool& tool) { return edit(tool, runDefault); }

int listen(Tool& tool) {
    // Taken over before any thread starts, so only the wait below sees Ctrl+C and SIGTERM.
    const platform::QuitSignals quit;
    tool.loadRecord();
    const bool connected = tool.connect();
    if (tool.wireLogFailed) return tool.noMouse();
    EventListener listener(tool.link, tool.sink);
    if (connected) listener.resume();
    auto ctx = tool.context();
    const DiscoveryHooks hooks{[] {}, [&] { listener.resume(); }, [] { return false; }};

    std::unique_ptr<simulator::ControlServer> control;
    if (auto* sim = tool.stack->simulated()) {
        std::string error;
        control = listenForPresses(*sim, &error);
        if (!control) tool.err << "tarvikctl: " << error << '\n';
    }
    tool.err << "listening for the mouse's notices; Ctrl+C ends\n";
    platform::DeviceMonitor* monitor = tool.stack->monitor();
    const std::array<platform::Waitable, 3> sources{quit.waitable(),
                                                    monitor ? monitor->waitable() : platform::kNoWaitable,
                                                    control ? control->waitable() : platform::kNoWaitable};
    for (;;) {
        const auto ready = platform::waitForAny(sources);
        if (!ready || *ready == 0) break;
        if (*ready == 1)
            while (auto change = monitor->next()) OnDeviceChange(*change, tool.stack->backend(), ctx, hooks);
        if (*ready == 2) control->serviceOne();
    }
    listener.stop();
    return kExitOk;
}

// Reads config.bin, or the factory file while the data folder has none, without creating
// either: show only looks.
int show(Tool& tool) {
    std::error_code ec;
    const bool missing = !std::filesystem::exists(std::filesystem::symlink_status(tool.paths.configBin, ec));
    const std::filesystem::path factory = missing ? findFactoryConfig(tool.exe) : std::filesystem::path();
    const std::filesystem::path& source = missing ? factory : tool.paths.configBin;
    if (missing && factory.empty()) {
        tool.err << "tarvikctl: there is no " << utf8Of(tool.paths.configBin)
                 << " yet and no factory config.bin is installed to show instead\n";
        return kExitFailed;
    }
    tool.file.path = source;
    if (const ConfigLoad load = ReadConfigFile(tool.file, tool.record); !load.loaded()) {
        tool.err << "tarvikctl: cannot read " << utf8Of(source) << ": " << load.reason() << '\n';
        return kExitFailed;
    }
    std::uint8_t sensorType = 0;
    if (tool.connect(/*quiet=*/true)) {
        auto ctx = tool.context();
        readSensorSettings(ctx);
        sensorType = tool.image.sensorSettings[0];
    } else if (tool.wireLogFailed) {
        return tool.noMouse();
    }
    tool.out << utf8Of(tool.paths.configBin)
             << (missing ? " (not made yet: the factory settings of " + utf8Of(factory) + ")" : std::string()) << '\n'
             << recordReport(tool.record, sensorType, tool.catalogue);
    return kExitOk;
}

int macros(Tool& tool) {
    const auto list = listMacros(tool.paths.recordIni);
    if (list.empty()) tool.out << "no macros in " << utf8Of(tool.paths.recordIni) << '\n';
    for (std::size_t i = 0; i < list.size(); ++i)
        tool.out << i + 1 << "  " << list[i].name << "  " << list[i].lineCount << " lines"
                 << (i >= kMacroSlotCount ? "  (beyond slot 12: not compiled)" : "") << '\n';
    return kExitOk;
}

int compile(Tool& tool) {
    if (!tool.loadRecordToWrite()) return kExitFailed;
    std::vector<std::string> cutMacros;
    if (const std::error_code error = CompileMacroSlots(tool.paths.recordIni, tool.record, &cutMacros)) {
        tool.err << "tarvikctl: cannot read " << utf8Of(tool.paths.recordIni) << ": " << error.message()
                 << "; nothing was changed\n";
        return kExitFailed;
    }
    for (const auto& name : cutMacros)
        tool.err << "tarvikctl: macro \"" << name << "\" does not fit its slot: only its first " << kMacroRecordCount
                 << " records were compiled\n";
    if (!tool.saveRecord()) return kExitFailed;
    for (int slot = 1; slot <= static_cast<int>(kMacroSlotCount); ++slot)
        tool.out << "slot " << slot << ": " << slotHex(macroSlot(tool.record, slot)) << '\n';
    return kExitOk;
}

int captions(Tool& tool) {
    const auto section = tool.catalogue.captionSection();
    const Captions loaded = LoadInterfaceSettings(tool.paths.strIni, section).captions;
    tool.out << "[" << section << "] of " << utf8Of(tool.paths.strIni) << '\n';
    for (int mode = 0; mode < 2; ++mode)
        for (std::size_t b = 0; b < kButtonCount; ++b)
            tool.out << captionKey(mode, b) << '=' << (mode == 0 ? loaded.modeA : loaded.modeB)[b] << '\n';
    return kExitOk;
}

// The export's target: a regular file (or a name not taken yet) is replaced whole as
// config.bin is; a device or a pipe is written as it is.
std::error_code writeDocument(const std::filesystem::path& target, std::string_view document) {
    std::error_code ec;
    const auto kind = std::filesystem::status(target, ec).type();
    const bool special = !ec && kind != std::filesystem::file_type::regular &&
                         kind != std::filesystem::file_type::not_found && kind != std::filesystem::file_type::directory;
    return special ? writeInPlace(target, document) : writeFileAtomically(target, document);
}

// Writes config.bin (the factory file while there is none) as a JSON document: to FILE,
// replaced whole as config.bin is, or to standard output. The data files themselves are
// never a target, nor are the profiles: a document in place of one would lose those settings.
int exportRecord(Tool& tool) {
    const std::optional<std::filesystem::path> target =
        tool.options.words.empty() ? std::nullopt : std::optional(pathFromUtf8(tool.options.words[0]));
    if (const std::string problem = target ? exportTargetProblem(tool.paths, *target, "settings.json") : "";
        !problem.empty()) {
        tool.err << "tarvikctl: " << problem << '\n';
        return kExitUsage;
    }
    std::error_code ec;
    const bool missing = !std::filesystem::exists(std::filesystem::symlink_status(tool.paths.configBin, ec));
    tool.file.path = missing ? findFactoryConfig(tool.exe) : tool.paths.configBin;
    if (const ConfigLoad load = ReadConfigFile(tool.file, tool.record); !load.loaded()) {
        tool.err << "tarvikctl: cannot read "
                 << (missing ? std::string("the factory config.bin") : utf8Of(tool.file.path)) << ": " << load.reason()
                 << '\n';
        return kExitFailed;
    }
    // The captions go with the buttons, so an import shows them as the window saved them.
    const Captions captions = missing ? defaultCaptions(tool.catalogue) : tool.savedCaptions();
    if (const std::string key = captionNotUtf8(captions); !key.empty()) {
        tool.err << "tarvikctl: the caption " << key << " in " << utf8Of(tool.paths.strIni)
                 << " is not UTF-8 text: choose that button's function again (or fix the line); nothing was "
                    "exported\n";
        return kExitFailed;
    }
    const std::string document = toDocument(tool.record, &captions);
    if (!target) return (tool.out << document, kExitOk);
    if (const std::error_code error = writeDocument(*target, document)) {
        tool.err << "tarvikctl: could not write " << utf8Of(*target) << ": " << error.message() << '\n';
        return kExitFailed;
    }
    tool.out << "exported " << utf8Of(tool.file.path) << " to " << utf8Of(*target) << '\n';
    return kExitOk;
}

// A document larger than this is no export of a record (one is about 13 KB).
constexpr std::uintmax_t kMaxDocumentBytes = 1 << 20;

// Checks the whole document before anything is touched; only a document every rule accepts
// replaces config.bin, saved under the data-folder lock as every command saves it.
int importRecord(Tool& tool) {
    if (tool.options.words.size() != 1) {
        tool.err << "tarvikctl: import takes the FILE to read (a document written by `tarvikctl export`)\n";
        return kExitUsage;
    }
    const std::filesystem::path source = pathFromUtf8(tool.options.words[0]);
    // A file that cannot be read fails (1) as every load does; a document refused by a rule is
    // wrong input (2), as a setting refused by set is.
    const auto refuse = [&](const std::string& why, int code) {
        tool.err << "tarvikctl: " << utf8Of(source) << ": " << why << "; " << utf8Of(tool.paths.configBin)
                 << " was not changed\n";
        return code;
    };
    std::string text;
    if (const std::error_code error = readWholeFile(source, text, kMaxDocumentBytes)) {
        if (error == std::errc::file_too_large)
            return refuse(
                "it holds more than " + std::to_string(kMaxDocumentBytes) + " bytes, far more than a record's document",
                kExitUsage);
        return refuse("cannot read it: " + error.message(), kExitFailed);
    }
    std::string unreadable;
    const std::optional<std::string> document = textAsUtf8(text, &unreadable);
    if (!document) return refuse(unreadable, kExitUsage);
    DocumentError problem;
    std::optional<Captions> captions;
    const std::optional<ConfigRecord> record = fromDocument(*document, &problem, &captions);
    if (!record) return refuse((problem.path.empty() ? "" : problem.path + ": ") + problem.reason, kExitUsage);
    // The whole record is replaced, so a config.bin that cannot be loaded does not stop the
    // import: the save keeps its old bytes beside it and says where.
    ensureConfigFile(tool.paths, findFactoryConfig(tool.exe));
    if (!tool.holdFolder()) return kExitFailed;
    ReadConfigFile(tool.file, tool.record);
    tool.record = *record;
    if (!saveFiles(tool, captions ? &*captions : nullptr, /*mouseHasThem=*/false)) return kExitFailed;
    tool.out << "imported " << utf8Of(source) << " into " << utf8Of(tool.paths.configBin) << '\n';
    if (captions) tool.out << "  and the captions in " << utf8Of(tool.paths.strIni) << '\n';
    return kExitOk;
}

// The values each kind of press takes, as the mouse sends them: bit n set when n is one.
struct PressValues {
    std::string_view kind;
    std::string_view text;
    std::uint16_t allowed;
};

constexpr std::uint16_t valueBits(std::initializer_list<int> values) {
    std::uint16_t bits = 0;
    for (int v : values) bits = static_cast<std::uint16_t>(bits | (1u << v));
    return bits;
}

constexpr std::array<PressValues, 4> kPressValues{{
    {"dpi", "1-4", valueBits({1, 2, 3, 4})},
    {"rate", "1|2|4|8", valueBits({1, 2, 4, 8})},
    {"matrix", "1|2", valueBits({1, 2})},
    {"macro", "1-12", valueBits({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})},
}};

// "press unplug" and "press plug": the simulated mouse of the running program goes and comes back.
int pressPlug(Tool& tool, bool plugged) {
    std::string error;
    if (!simulator::sendPlugChange(plugged, &error)) {
        tool.err << "tarvikctl: " << error << '\n';
        return kExitFailed;
    }
    return kExitOk;
}

int press(Tool& tool) {
    const auto& words = tool.options.words;
    if (words.size() == 1 && (words[0] == "unplug" || words[0] == "plug")) return pressPlug(tool, words[0] == "plug");
    const auto row =
        words.size() == 2 ? std::ranges::find(kPressValues, words[0], &PressValues::kind) : kPressValues.end();
    if (row == kPressValues.end()) {
        tool.err << "tarvikctl: press takes a kind and a value: dpi 1-4, rate 1|2|4|8, matrix 1|2 or macro 1-12; "
                    "or unplug or plug alone\n";
        return kExitUsage;
    }
    int value = -1;
    const auto [end, ec] = std::from_chars(words[1].data(), words[1].data() + words[1].size(), value);
    if (ec != std::errc() || end != words[1].data() + words[1].size() || value < 0 || value > 15 ||
        (row->allowed & (1u << value)) == 0) {
        tool.err << "tarvikctl: " << row->kind << " takes " << row->text << '\n';
        return kExitUsage;
    }
    std::string error;
    if (!simulator::sendPress(words[0], value, &error)) {
        tool.err << "tarvikctl: " << error << '\n';
        return kExitFailed;
    }
    return kExitOk;
}

// The hidden `complete WHAT` the shell completions call: one word per line of a fixed list,
// or of the macro names of record.ini, which only the user's files know.
int complete(Tool& tool) {
    const auto& words = tool.options.words;
    const std::string_view what = words.empty() ? std::string_view() : std::string_view(words.front());
    if (what == "macros") {
        for (const auto& macro : listMacros(tool.paths.recordIni)) tool.out << macro.name << '\n';
        return kExitOk;
    }
    if (what == "profiles") {
        for (const auto& name : ProfileStore(tool.paths).list()) tool.out << name << '\n';
        return kExitOk;
    }
    for (const auto& list : wordLists()) {
        if (list.name != what) continue;
        for (const auto& word : list.words) tool.out << word << '\n';
        return kExitOk;
    }
    tool.err << "tarvikctl: complete takes macros, profiles or one of the word lists:";
    for (const auto& list : wordLists()) tool.err << ' ' << list.name;
    tool.err << '\n';
    return kExitUsage;
}

// The profile command, with the mouse reached through the same link as apply: a load that
// finds the mouse holding its record already writes nothing to it.
int profile(Tool& tool) {
    if (!tool.options.words.empty() && tool.options.words.front() == "save")
        ensureConfigFile(tool.paths, findFactoryConfig(tool.exe));
    ProfileMouse mouse{[&]() -> std::optional<std::string> {
                           if (!tool.connect()) return std::nullopt;
                           auto ctx = tool.context();
                           readSensorSettings(ctx);
                           return mouseIdentity(tool.image.sensorSettings[0], tool.link.connection);
                       },
                       [&] { return tool.noMouse(); },
                       [&](const ConfigRecord& record) {
                           auto ctx = tool.context();
                           const CommandLock hold(tool.link, tool.stack->clock());
                           SyncSensorSettings(ctx);
                           // The files were copied from the profile already: nothing to save after the apply.
                           return ApplySettings(ctx, record, {});
                       }};
    return runProfile(tool.options, tool.paths, tool.catalogue.captionSection(), mouse, tool.out, tool.err);
}

// The desktop's login entry, starting this installation's window on the data folder named here.
int autostart(Tool& tool) {
    const std::unique_ptr<platform::Autostart> entry = platform::makeSystemAutostart();
    return runAutostart(tool.options.words, *entry, autostartCommand(tool.exe, tool.options.dataDir), tool.out,
                        tool.err);
}

struct CommandRow {
    std::string_view name;
    int (*run)(Tool&);
    std::size_t maxWords = 0;  // words the command takes after its name
};

int emulateCommand(Tool& tool) { return emulate(tool.options, tool.out, tool.err); }

const std::array<CommandRow, 16> kCommands{{
    {"status", status},
    {"apply", apply},
    {"listen", listen},
    {"show", show},
    {"macros", macros},
    {"compile", compile},
    {"captions", captions},
    {"press", press, 2},
    {"emulate", emulateCommand},
    {"set", set, 32},
    {"default", restoreDefault, 1},
    {"export", exportRecord, 1},
    {"import", importRecord, 1},
    {"profile", profile, 4},
    {"autostart", autostart, 1},
    {"complete", complete, 1},
}};

// The exit code once the command's output has reached its stream: output that could not be
// written (a full disk, a closed stdout) fails the command, as it fails the standard tools,
// and never leaves an empty success (a command that failed already keeps its own code).
int outputChecked(std::ostream& out, std::ostream& err, int code) {
    errno = 0;
    if (out.flush()) return code;
    const std::string why = errno ? std::strerror(errno) : "the stream refused it";
    err << "tarvikctl: could not write the output: " << why << '\n';
    return code == kExitOk ? kExitFailed : code;
}

// The exit code once the wire log is checked too: a log that lost lines is no record of the run.
int finished(Tool& tool, int code) {
    if (const std::string problem = tool.stack ? tool.stack->wireLogProblem() : ""; !problem.empty()) {
        tool.err << "tarvikctl: " << problem << '\n';
        return kExitFailed;
    }
    return code;
}

int dispatch(const CliOptions& options, std::ostream& out, std::ostream& err, const CommandSeams& seams) {
    if (options.command.empty() || options.command == "help") {
        // "help --help" asks about help itself.
        const std::string_view topic = !options.words.empty() ? std::string_view(options.words.front())
                                       : options.command == "help" && options.help ? "help"
                                                                                   : "";
        if (const std::string help = commandHelp(topic); !help.empty()) return (out << help, kExitOk);
        out << usageText();
        return options.command.empty() && !options.help ? kExitUsage : kExitOk;
    }
    if (const std::string help = commandHelp(options.command); options.help && !help.empty())
        return (out << help, kExitOk);
    for (const auto& row : kCommands) {
        if (row.name != options.command) continue;
        if (options.words.size() > row.maxWords) {
            err << "tarvikctl: " << row.name << " takes "
                << (row.maxWords == 0 ? std::string("no arguments") : std::to_string(row.maxWords) + " arguments")
                << "; '" << options.words[row.maxWords] << "' is one too many\n";
            return kExitUsage;
        }
        Tool tool(options, out, err);
        tool.seams = &seams;
        return finished(tool, row.run(tool));
    }
    err << "tarvikctl: unknown command '" << options.command << "'\n\n" << usageText();
    return kExitUsage;
}

}  // namespace

int runCommand(const CliOptions& options, std::ostream& out, std::ostream& err, const CommandSeams& seams) {
    return outputChecked(out, err, dispatch(options, out, err, seams));
}

}  // namespace tarvik::cli
