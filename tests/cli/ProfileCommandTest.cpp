// tarvikctl profile on the simulated mouse: what each form leaves in the files, on the wire
// and in the exit code; a load the mouse holds already sends nothing; a load killed midway.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "base/SafeFile.h"
#ifndef _WIN32
#include "base/UniqueFd.h"
#endif
#include "cli/CommandLineRun.h"
#include "cli/Commands.h"
#include "device/ScrambleKey.h"
#include "device/Scrambler.h"
#include "settings/TempFolder.h"
#include "simulator/SimulatorBackend.h"

namespace {

using namespace tarvik;
namespace fs = std::filesystem;

using Result = test::CommandResult;

using tarvik::test::readAll;

// The wire as the mouse saw it after the handshake: each command's opcode, and the data
// chunks (OUTPUT reports) in order, where the record travels.
struct Wire {
    std::vector<int> opcodes;
    std::vector<std::string> chunks;
};

Wire wireOf(const fs::path& log) {
    Wire wire;
    std::ifstream in(log);
    std::string kind, hex;
    bool keySeen = false;
    while (in >> kind >> hex) {
        keySeen = keySeen || kind == "KEY";
        if (!keySeen) continue;
        if (kind == "SET_FEATURE") {
            std::vector<std::uint8_t> report;
            for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
                report.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
            Unscramble(std::span<std::uint8_t, 8>(report.data() + 1, 8), scrambleKey());
            wire.opcodes.push_back(report[1]);
        }
        if (kind == "OUTPUT") wire.chunks.push_back(hex);
    }
    return wire;
}

class ProfileCommand : public ::testing::Test {
protected:
    test::TempFolder data;
    fs::path wire = data / "wire.txt";

    Result run(std::vector<std::string> words, bool simulate = true) {
        std::vector<std::string> args{"--data-dir", data.path().string(), "--wire-log", wire.string()};
        if (simulate) args.push_back("--simulate=1");
        fs::remove(wire);
        args.insert(args.end(), words.begin(), words.end());
        return test::runCommandLine(args);
    }
    std::vector<std::string> activeFiles() {
        return {readAll(data / "config.bin"), readAll(data / "str.ini"), readAll(data / "record.ini")};
    }
    std::vector<std::string> profileFiles(const std::string& name) {
        const fs::path folder = data / "profiles" / name;
        return {readAll(folder / "config.bin"), readAll(folder / "str.ini"), readAll(folder / "record.ini")};
    }
    // Runs the words and checks the exit code and what was said: in the output for 0, else in
    // the errors.
    Result expectSaid(const std::vector<std::string>& words, int code, const std::string& said) {
        const Result result = run(words);
        EXPECT_EQ(result.code, code) << result.err;
        EXPECT_NE((code == cli::kExitOk ? result.out : result.err).find(said), std::string::npos)
            << result.out << result.err;
        return result;
    }
    // game, then a changed DPI stage saved as work (the active one).
    void gameAndWork() {
        ASSERT_EQ(run({"profile", "save", "game"}).code, cli::kExitOk);
        ASSERT_EQ(run({"set", "dpi", "2", "1600", "#00ff00"}).code, cli::kExitOk);
        ASSERT_EQ(run({"profile", "save", "work"}).code, cli::kExitOk);
    }
};

TEST_F(ProfileCommand, LoadSendsTheProfilesRecordOnceAndTheActiveFilesEqualIt) {
    gameAndWork();
    const Result loaded = run({"profile", "load", "game"});
    ASSERT_EQ(loaded.code, cli::kExitOk) << loaded.err;
    EXPECT_NE(loaded.out.find("Profile game applied"), std::string::npos) << loaded.out;
    EXPECT_EQ(activeFiles(), profileFiles("game"));
    EXPECT_TRUE(fs::exists(data / "record.ini")) << "a missing file of the active set is made as the profile's";
    const Wire load = wireOf(wire);

    // The same files written by apply put the same record on the wire; work's differ.
    ASSERT_EQ(run({"apply"}).code, cli::kExitOk);
    const Wire apply = wireOf(wire);
    EXPECT_FALSE(apply.chunks.empty());
    EXPECT_EQ(load.chunks, apply.chunks);
    ASSERT_EQ(run({"profile", "load", "work"}).code, cli::kExitOk);
    EXPECT_NE(wireOf(wire).chunks, apply.chunks);

    ASSERT_EQ(run({"profile", "load", "game"}).code, cli::kExitOk);
    const Result again = run({"profile", "load", "game"});
    ASSERT_EQ(again.code, cli::kExitOk) << again.err;
    EXPECT_NE(again.out.find("nothing was sent"), std::string::npos) << again.out;
    const Wire quiet = wireOf(wire);
    EXPECT_TRUE(quiet.chunks.empty());
    EXPECT_EQ(quiet.opcodes, std::vector<int>{0x83}) << "the sensor settings read, nothing written";

    ASSERT_EQ(run({"profile", "load", "game", "--force"}).code, cli::kExitOk);
    EXPECT_EQ(wireOf(wire).chunks, apply.chunks) << "--force sends it anyway";
}

// An apply of other settings in between means the mouse no longer holds the profile.
TEST_F(ProfileCommand, AnyOtherApplyMakesTheNextLoadSendAgain) {
    gameAndWork();
    ASSERT_EQ(run({"profile", "load", "game"}).code, cli::kExitOk);
    ASSERT_EQ(run({"set", "dpi", "2", "800", "--apply"}).code, cli::kExitOk);
    ASSERT_EQ(run({"profile", "load", "game"}).code, cli::kExitOk);
    EXPECT_FALSE(wireOf(wire).chunks.empty());
    // A load that only copied the files leaves the mouse as it was: the next one sends.
    ASSERT_EQ(run({"profile", "load", "work", "--no-apply"}).code, cli::kExitOk);
    EXPECT_TRUE(wireOf(wire).opcodes.empty());
    EXPECT_EQ(activeFiles(), profileFiles("work"));
    ASSERT_EQ(run({"profile", "load", "work"}).code, cli::kExitOk);
    EXPECT_FALSE(wireOf(wire).chunks.empty());
}

TEST_F(ProfileCommand, FormsAndRefusals) {
    gameAndWork();
    const std::string longName(200, 'n');
    struct Case {
        std::vector<std::string> words;
        int code;
        std::string said;  // in the output for 0, else in the errors
    };
    const std::vector<Case> cases{
        {{"profile", "list"}, cli::kExitOk, "  game\n* work\n"},
        {{"profile"}, cli::kExitUsage, "profile takes list, save"},
        {{"profile", "switch", "game"}, cli::kExitUsage, "profile takes list, save"},
        {{"profile", "save"}, cli::kExitUsage, "usage: tarvikctl profile save NAME"},
        {{"profile", "rename", "game"}, cli::kExitUsage, "usage: tarvikctl profile rename OLD NEW"},
        {{"profile", "list", "--force"}, cli::kExitUsage, "usage: tarvikctl profile list"},
        {{"profile", "save", "x", "--no-apply"}, cli::kExitUsage, "--no-apply is an option of profile load alone"},
        {{"profile", "save", ".."}, cli::kExitUsage, "may not start with '.'"},
        {{"profile", "save", "a/b"}, cli::kExitUsage, "may not contain '/'"},
        {{"profile", "load", "../game"}, cli::kExitUsage, "may not contain '/'"},
        {{"profile", "save", longName}, cli::kExitUsage, "200 characters"},
        {{"profile", "save", "bad\xfe"}, cli::kExitUsage, "not valid UTF-8"},
        {{"profile", "save", "game"}, cli::kExitFailed, "exists already; add --force"},
        {{"profile", "load", "none"}, cli::kExitFailed, "there is no profile \"none\""},
        {{"profile", "rename", "game", "work"}, cli::kExitFailed, "\"work\" exists already"},
        {{"profile", "delete", "work"}, cli::kExitFailed, "is the active profile; add --force"},
        {{"profile", "delete", "none"}, cli::kExitFailed, "there is no profile"},
        {{"profile", "import", "missing.json"}, cli::kExitFailed, "cannot read missing.json"},
    };
    const auto files = activeFiles();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.back());
        expectSaid(c.words, c.code, c.said);
        EXPECT_EQ(activeFiles(), files);
        EXPECT_FALSE(fs::exists(wire) && !readAll(wire).empty()) << "no form but load talks to the mouse";
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(data / "profiles"))
        left.push_back(entry.path().filename().string());
    std::ranges::sort(left);
    EXPECT_EQ(left, (std::vector<std::string>{"game", "work"}));

    ASSERT_EQ(run({"profile", "rename", "work", "job"}).code, cli::kExitOk);
    ASSERT_EQ(run({"profile", "delete", "game"}).code, cli::kExitOk);
    EXPECT_EQ(run({"profile", "list"}).out, "* job\n");
    ASSERT_EQ(run({"profile", "export", "job", (data / "job.json").string()}).code, cli::kExitOk);
    ASSERT_EQ(run({"profile", "import", (data / "job.json").string()}).code, cli::kExitFailed) << "job exists";
    ASSERT_EQ(run({"profile", "import", (data / "job.json").string(), "copy"}).code, cli::kExitOk);
    EXPECT_EQ(profileFiles("copy")[0].substr(1), profileFiles("job")[0].substr(1));
    ASSERT_EQ(run({"profile", "delete", "job", "--force"}).code, cli::kExitOk);
    EXPECT_EQ(run({"profile", "list"}).out, "  copy\n");
}

TEST_F(ProfileCommand, LoadWithoutAMouseLoadsTheFilesAndSaysTheMouseHasNotGotThem) {
    gameAndWork();
    const Result result = run({"profile", "load", "game"}, /*simulate=*/false);
    EXPECT_EQ(result.code, cli::kExitNoMouse);
    EXPECT_NE(result.err.find("is in the active files but not on the mouse"), std::string::npos) << result.err;
    EXPECT_EQ(activeFiles(), profileFiles("game"));
    // Once the mouse is there, the load sends it.
    ASSERT_EQ(run({"profile", "load", "game"}).code, cli::kExitOk);
    EXPECT_FALSE(wireOf(wire).chunks.empty());
}

// A load, or any command that writes the data files, waits for another program's save briefly
// and is refused when it goes on: nothing changes and nothing reaches the mouse.
TEST_F(ProfileCommand, LoadAndSetAreRefusedWhileAnotherProgramKeepsTheDataFolder) {
    gameAndWork();
#ifndef _WIN32
    // Another open of the folder is another holder, as another process would be.
    const UniqueFd folder(::open(data.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_EQ(::flock(folder.get(), LOCK_EX), 0);
#else
    // Windows' lock belongs to a thread: another thread's lock is another holder.
    std::promise<void> taken, done;
    std::jthread holder([&] {
        const DataFolderLock lock(data / "config.bin");
        taken.set_value();
        done.get_future().wait();
    });
    taken.get_future().wait();
    struct Release {
        std::promise<void>& done;
        ~Release() { done.set_value(); }
    } release{done};
#endif
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"profile", "load", "game"}, {"set", "report-rate", "500", "--apply"}, {"apply"}}) {
        SCOPED_TRACE(words.front());
        const auto started = std::chrono::steady_clock::now();
        const Result result = run(words);
        EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << "waited first";
        EXPECT_EQ(result.code, cli::kExitFailed);
        EXPECT_NE(result.err.find("another Tarvik program is saving"), std::string::npos) << result.err;
        EXPECT_EQ(activeFiles(), profileFiles("work"));
        EXPECT_FALSE(fs::exists(wire) && !readAll(wire).empty());
    }
}

#ifndef _WIN32
// The real program as a process: its exit code and what it printed.
Result runProcess(const std::vector<std::string>& args, const fs::path& scratch) {
    std::string line = TARVIKCTL_BINARY;
    for (const auto& arg : args) line += " '" + arg + "'";
    const fs::path out = scratch / "out.txt", err = scratch / "err.txt";
    line += " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(line.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(out), readAll(err)};
}

// Count of the lines of a wire log that start with `kind`.
std::size_t linesOf(const std::string& log, std::string_view kind) {
    std::size_t count = 0;
    for (std::size_t at = 0; (at = log.find(kind, at)) != std::string::npos; at += kind.size())
        if (at == 0 || log[at - 1] == '\n') ++count;
    return count;
}
#endif

// Transfers of a profile load before its apply: the handshake (4), the sensor read that tells
// which mouse it is (2) and the sensor synchronisation (3).
constexpr int kTransfersBeforeLoadApply = 9;
// Data chunks of one apply (color blocks, DPI codes, macro slots, key matrices).
constexpr std::size_t kApplyChunks = 59;

// The simulated mouse of the real program fails on purpose: pulled out 3, 10, 30 or 60 transfers
// into the load's apply, or one transfer of it failing. The load exits 1 saying how far it got
// and what to do, and claims nothing: the next load sends the whole record, and the profile the
// mouse held before is no longer taken for held either.
TEST_F(ProfileCommand, AFaultyMouseFailsTheLoadAndTheNextOneSendsTheWholeRecord) {
#ifdef _WIN32
    GTEST_SKIP() << "the real program is run through the POSIX shell";
#else
    gameAndWork();
    ASSERT_EQ(run({"apply"}).code, cli::kExitOk);
    const Wire whole = wireOf(wire);
    ASSERT_EQ(whole.chunks.size(), kApplyChunks);
    std::vector<std::string> faults;
    for (int pulledAfter : {3, 10, 30, 60})
        faults.push_back("unplug-after:" + std::to_string(kTransfersBeforeLoadApply + pulledAfter));
    for (int failing : {1, 2, 60, 166}) faults.push_back("fail:" + std::to_string(kTransfersBeforeLoadApply + failing));
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault);
        ASSERT_EQ(run({"profile", "load", "game"}).code, cli::kExitOk);
        const Result failed = runProcess({"--simulate=1", "--data-dir", data.path().string(),
                                          "--simulate-fault=" + fault, "profile", "load", "work"},
                                         data.path());
        EXPECT_EQ(failed.code, cli::kExitFailed) << failed.err;
        EXPECT_NE(failed.err.find("tarvikctl: profile \"work\" is in the active files, but the mouse did not get all "
                                  "the settings: "),
                  std::string::npos)
            << failed.err;
        EXPECT_NE(failed.err.find("; plug the mouse back in and load it again\n"), std::string::npos) << failed.err;
        EXPECT_EQ(failed.out.find("applied"), std::string::npos) << failed.out;
        EXPECT_EQ(activeFiles(), profileFiles("work"));

        const Result again = run({"profile", "load", "work"});
        ASSERT_EQ(again.code, cli::kExitOk) << again.err;
        EXPECT_NE(again.out.find("Profile work applied"), std::string::npos);
        EXPECT_EQ(wireOf(wire).chunks, whole.chunks) << "the whole record, whatever the failed load left";
        ASSERT_EQ(run({"profile", "load", "work"}).code, cli::kExitOk);
        EXPECT_TRUE(wireOf(wire).chunks.empty()) << "held now: remembered";
    }
#endif
}

#ifndef _WIN32
struct HookGuard {
    ~HookGuard() { fileIoHooks() = {}; }
};

// `profile load work` run in process with the disk filling up once its files are copied (the
// seam runs when the mouse is looked for): no space for any write, or a file-size limit of 0 in
// a child process, where files can still shrink and go. Its exit code.
int loadWithFullDisk(const fs::path& data, bool sizeLimit, const std::string& fault) {
    std::vector<std::string> args{"--simulate=1", "--data-dir", data.string(), "profile", "load", "work"};
    if (!fault.empty()) args.push_back("--simulate-fault=" + fault);
    const auto parsed = cli::parseCommandLine(args);
    cli::CommandSeams seams;
    std::ostringstream out, err;
    if (!sizeLimit) {
        const HookGuard guard;
        seams.simulator = [](simulator::SimulatorBackend&) {
            fileIoHooks().write = [](std::size_t&) { return std::make_error_code(std::errc::no_space_on_device); };
        };
        return cli::runCommand(*parsed.options, out, err, seams);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        seams.simulator = [](simulator::SimulatorBackend&) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{0, 0};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        };
        ::_exit(cli::runCommand(*parsed.options, out, err, seams));
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

// The disk fills while `profile load work` applies over game's claim: whether the mouse took
// work whole (the load may say so: it is true) or not, "active-profile" never keeps naming
// game's record and never names work's, so the next load of either sends it.
TEST_F(ProfileCommand, ADiskFullWhileALoadAppliesNeverLeavesAClaim) {
#ifdef _WIN32
    GTEST_SKIP() << "the disk is filled with POSIX calls";
#else
    gameAndWork();
    const struct {
        const char* how;
        bool sizeLimit;
        std::string fault;
        int code;
    } cases[] = {
        {"no space", false, "", cli::kExitOk},
        {"file-size limit", true, "", cli::kExitOk},
        {"no space, the mouse pulled out", false, "unplug-after:40", cli::kExitFailed},
        {"file-size limit, a transfer failing", true, "fail:100", cli::kExitFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_EQ(run({"profile", "load", "game"}).code, cli::kExitOk);
        ASSERT_NE(run({"profile", "load", "game"}).out.find("nothing was sent"), std::string::npos);
        EXPECT_EQ(loadWithFullDisk(data.path(), c.sizeLimit, c.fault), c.code);
        EXPECT_EQ(activeFiles(), profileFiles("work"));
        const std::string memory = readAll(data / "active-profile");
        EXPECT_TRUE(memory.find("applied=") == std::string::npos || memory.find("applied=\n") != std::string::npos)
            << memory;
        const Result game = run({"profile", "load", "game"});
        ASSERT_EQ(game.code, cli::kExitOk) << game.err;
        EXPECT_EQ(wireOf(wire).chunks.size(), kApplyChunks) << "game was sent, not taken for held";
        ASSERT_EQ(run({"profile", "load", "work"}).code, cli::kExitOk);
        EXPECT_EQ(wireOf(wire).chunks.size(), kApplyChunks) << "work was sent";
    }
#endif
}

// The real program killed at points of its load, from the first transfer to the last matrix:
// every file is old or new, and the memory claims work only where the killed load sent all of
// it; otherwise the next load sends it whole.
TEST_F(ProfileCommand, KilledAnywhereInTheLoadTheNextLoadSendsUnlessTheMouseHoldsIt) {
#ifdef _WIN32
    GTEST_SKIP() << "the program is spawned and killed with POSIX calls";
#else
    gameAndWork();
    ASSERT_EQ(run({"apply"}).code, cli::kExitOk);
    const Wire whole = wireOf(wire);
    const auto game = profileFiles("game");
    const auto work = profileFiles("work");
    // Kill points: lines of the wire log after its KEY line, the handshake's end.
    const std::pair<std::string_view, std::size_t> points[] = {{"SET_FEATURE", 1}, {"SET_FEATURE", 6}, {"OUTPUT", 1},
                                                               {"OUTPUT", 20},     {"OUTPUT", 50},     {"OUTPUT", 58}};
    for (const auto& [kind, count] : points) {
        SCOPED_TRACE(std::string(kind) + " " + std::to_string(count));
        ASSERT_EQ(run({"profile", "load", "game"}).code, cli::kExitOk);
        const std::string log = (data / "killed.txt").string();
        fs::remove(log);
        const std::string dir = data.path().string();
        std::vector<std::string> args{TARVIKCTL_BINARY, "--simulate=1", "--data-dir", dir, "--wire-log", log,
                                      "profile",        "load",         "work"};
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        pid_t child = 0;
        ASSERT_EQ(::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        const auto reached = [&] {
            const std::string text = readAll(log);
            const std::size_t key = text.find("KEY ");
            return key != std::string::npos && linesOf(text.substr(key), kind) >= count;
        };
        while (!reached() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const auto files = activeFiles();
        for (std::size_t i = 0; i < files.size(); ++i) EXPECT_TRUE(files[i] == game[i] || files[i] == work[i]) << i;

        const bool sentWhole = linesOf(readAll(log), "OUTPUT") == kApplyChunks;
        const Result again = run({"profile", "load", "work"});
        ASSERT_EQ(again.code, cli::kExitOk) << again.err;
        if (wireOf(wire).chunks.empty()) EXPECT_TRUE(sentWhole) << "held only when the killed load sent it all";
        else EXPECT_EQ(wireOf(wire).chunks, whole.chunks);
        EXPECT_EQ(activeFiles(), work);
    }
#endif
}

}  // namespace

// The rules of automatic switching through each form: what the file keeps, what is refused and
// that no form talks to the mouse.
TEST_F(ProfileCommand, AutoFormsKeepTheRulesAndRefuseWhatCannotBeOne) {
    gameAndWork();
    struct Case {
        std::vector<std::string> words;
        int code;
        std::string said;  // in the output for 0, else in the errors
    };
    const std::vector<Case> cases{
        {{"profile", "auto", "list"}, cli::kExitOk, "automatic switching: off (after 1.5 s in front"},
        {{"profile", "auto", "add", "Steam", "game"}, cli::kExitOk, "when Steam is in front, profile \"game\""},
        {{"profile", "auto", "add", "firefox", "work"}, cli::kExitOk, "profile \"work\""},
        {{"profile", "auto", "add", "STEAM", "work"}, cli::kExitOk, "when STEAM is in front, profile \"work\""},
        {{"profile", "auto", "add", "xterm", "none"}, cli::kExitFailed, "there is no profile \"none\""},
        {{"profile", "auto", "add", "xterm", "a/b"}, cli::kExitUsage, "may not contain '/'"},
        {{"profile", "auto", "add", "x=y", "game"}, cli::kExitUsage, "no '='"},
        {{"profile", "auto", "add", "xterm"}, cli::kExitUsage, "usage: tarvikctl profile auto add APP NAME"},
        {{"profile", "auto", "fallback", "game"}, cli::kExitOk, "other programs use profile \"game\""},
        {{"profile", "auto", "fallback", "gone"}, cli::kExitFailed, "there is no profile \"gone\""},
        {{"profile", "auto", "remove", "FireFox"}, cli::kExitOk, "removed the rule for FireFox"},
        {{"profile", "auto", "remove", "firefox"}, cli::kExitFailed, "there is no rule for firefox"},
        {{"profile", "auto", "on"}, cli::kExitOk, "automatic switching is on"},
        {{"profile", "auto", "on", "--force"}, cli::kExitUsage, "takes no --force"},
        {{"profile", "auto", "switch"}, cli::kExitUsage, "profile auto takes list, add, remove"},
        {{"profile", "auto"}, cli::kExitUsage, "profile auto takes list, add, remove"},
        {{"profile", "delete", "game"}, cli::kExitOk, "deleted profile \"game\""},
        {{"profile", "auto", "list"},
         cli::kExitOk,
         "automatic switching: on (after 1.5 s in front, at most one switch every 10 s)\n"
         "other programs: profile game  (no such profile: never applied)\n"
         "  STEAM -> work\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.back());
        expectSaid(c.words, c.code, c.said);
        EXPECT_FALSE(fs::exists(wire) && !readAll(wire).empty()) << "no form of auto talks to the mouse";
    }
    EXPECT_EQ(run({"profile", "auto", "off"}).code, cli::kExitOk);
    EXPECT_NE(run({"profile", "auto", "list"}).out.find("switching: off"), std::string::npos);
    EXPECT_EQ(run({"profile", "auto", "fallback", "none"}).code, cli::kExitOk);
    EXPECT_NE(run({"profile", "auto", "list"}).out.find("other programs: no change"), std::string::npos);
}

// A rules file that is not ours is told and kept under another name when the rules are set again.
TEST_F(ProfileCommand, ADamagedRulesFileIsToldAndKept) {
    gameAndWork();
    const std::string damaged = "[Rules]\nsteam=\xff\n";
    std::ofstream(data / "auto-switch.ini", std::ios::binary) << damaged;
    const Result listed = run({"profile", "auto", "list"});
    EXPECT_EQ(listed.code, cli::kExitFailed);
    EXPECT_NE(listed.err.find("is damaged"), std::string::npos) << listed.err;
    const Result added = run({"profile", "auto", "add", "steam", "game"});
    EXPECT_EQ(added.code, cli::kExitOk) << added.err;
    EXPECT_NE(added.err.find("kept as"), std::string::npos) << added.err;
    EXPECT_EQ(readAll(data / "auto-switch.ini.bad"), damaged);
    EXPECT_NE(run({"profile", "auto", "list"}).out.find("steam -> game"), std::string::npos);
}
