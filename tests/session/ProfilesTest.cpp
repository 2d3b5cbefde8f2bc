// Named profiles on disk: hostile names never touch a file, save/load/rename/delete on a small
// data folder, what the mouse was last given, and a saver killed at every replacement.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "base/SafeFile.h"
#include "session/FactoryRecord.h"
#include "session/Profiles.h"
#include "settings/ConfigFile.h"
#include "settings/TempFolder.h"

namespace {

using namespace tarvik;
namespace fs = std::filesystem;

using tarvik::test::readAll;

// Opens the file in binary mode so the bytes land exactly as given, with no line-end translation.
// An existing file is truncated.
void writeAll(const fs::path& file, std::string_view bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// A config.bin whose record bytes all hold `fill`.
std::string configOf(char fill) {
    // Byte 0 is set apart from the record bytes. The export test below builds the same layout: a
    // leading byte of 1 followed by a record's bytes.
    std::string bytes(kConfigFileSize, fill);
    bytes[0] = '\1';
    return bytes;
}

// A record whose every byte is `fill`: the record part of `configOf(fill)`, against which a loaded
// record is compared.
ConfigRecord recordOf(char fill) {
    RecordBytes bytes;
    bytes.fill(static_cast<Byte>(fill));
    return fromBytes(bytes);
}

// The data folder as the programs leave it: a record, captions of two languages beside the
// interface settings, one macro.
struct DataFolder {
    // Member order matters: `paths` is derived from `dir`, and `store` is built on `paths`.
    test::TempFolder dir;
    DataPaths paths = dataPathsIn(dir.path());
    ProfileStore store{paths};

    explicit DataFolder(char fill = 'g', std::string_view caption = "Fire") {
        // Writes the three active files. `str.ini` has an interface section (`[Skins]`) and the
        // same caption under both language sections. `record.ini` holds one macro of two events.
        writeAll(paths.configBin, configOf(fill));
        writeAll(paths.strIni, "[Skins]\nLan=CHS\nPath=Arctic\n[CHSItem]\nItem1=" + std::string(caption) +
                                   "\n[ENItem]\nItem1=" + std::string(caption) + "\n");
        writeAll(paths.recordIni, "[Reload]\nItemCount=2\nItem0=R   Dn\nItem1=R   Up\n");
    }
    // The three active files keyed by name, so one `EXPECT_EQ` compares all their bytes at once.
    std::map<std::string, std::string> activeFiles() const {
        return {{"config.bin", readAll(paths.configBin)},
                {"str.ini", readAll(paths.strIni)},
                {"record.ini", readAll(paths.recordIni)}};
    }
    // Everything under the data folder's parent: a hostile name must add nothing anywhere.
    std::vector<fs::path> everything() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::recursive_directory_iterator(dir.path())) found.push_back(entry.path());
        // Sorted so that two listings compare equal whatever order the directory walk returns.
        std::ranges::sort(found);
        return found;
    }
};

// Every operation that takes a name (save, load, rename from and to, remove, import) must refuse
// each hostile name with `BadName` and a message containing the row's fragment. Afterwards the
// folder tree and the active files must be unchanged.
TEST(ProfileNames, HostileNamesAreRefusedByEveryOperationAndTouchNothing) {
    // 200 characters: the message is expected to give this length and the limit of 32.
    const std::string longName(200, 'x');
    struct Case {
        std::string name;
        std::string_view message;
    };
    const std::vector<Case> cases{
        {"", "needs a name"},
        {"..", "start with '.'"},
        {".", "start with '.'"},
        {".hidden", "start with '.'"},
        {"a/b", "'/'"},
        {"../escape", "'/'"},
        {"/etc", "'/'"},
        {"a\\b", "'/' or '\\'"},
        {longName, "200 characters; at most 32"},
        {std::string(33, 'x'), "33 characters"},
        {"bad\xff", "not valid UTF-8"},
        {"over\xc0\xaflong", "not valid UTF-8"},
        {"cut\xe6\xb8", "not valid UTF-8"},
        {"tab\there", "printable"},
        {"line\nbreak", "printable"},
        {"c1\xc2\x85", "printable"},
    };
    DataFolder data;
    // A real profile `kept` exists, so renaming it to a hostile name fails only because of the new
    // name.
    ASSERT_TRUE(data.store.save("kept", false).ok());
    const auto before = data.everything();
    const auto files = data.activeFiles();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A braced list evaluates its elements left to right, so the six operations run in this
        // order, each on the state the previous one left.
        const std::vector<ProfileResult> results{
            data.store.save(c.name, true),     data.store.load(c.name).result,
            data.store.rename("kept", c.name), data.store.rename(c.name, "other"),
            data.store.remove(c.name, true),   data.store.importDocument(c.name, "{}", "ENItem", true),
        };
        for (const auto& result : results) {
            EXPECT_EQ(result.error, ProfileError::BadName);
            EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
        }
        EXPECT_EQ(data.everything(), before);
        EXPECT_EQ(data.activeFiles(), files);
    }
}

TEST(ProfileNames, PrintableTextUpToThirtyTwoCharactersIsAName) {
    // 32 characters is the limit, and it is accepted. The last name is 36 bytes long (six escaped
    // bytes plus 30), yet it must be accepted too.
    std::vector<std::string> names{"game", "Work 2", "x", std::string(32, 'x'),
                                   "\xe6\xb8\xb8\xe6\x88\x8f" + std::string(30, 'y')};
    // Names Windows keeps for itself are names elsewhere.
    const std::vector<std::string> notOnWindows{"a:b*c?", "trailing ", "trailing.", "nul", "Com1.txt"};
#ifdef _WIN32
    for (const std::string& name : notOnWindows) {
        SCOPED_TRACE(name);
        // On Windows these names are refused, and the message must mention Windows.
        const auto problem = profileNameProblem(name);
        ASSERT_TRUE(problem.has_value());
        EXPECT_NE(problem->find("Windows"), std::string::npos) << *problem;
        DataFolder data;
        // Each attempt uses a fresh folder. The refused save must list no profile at all.
        EXPECT_EQ(data.store.save(name, false).error, ProfileError::BadName);
        EXPECT_TRUE(data.store.list().empty());
    }
#else
    // Elsewhere these are ordinary names and join the accepted ones.
    names.insert(names.end(), notOnWindows.begin(), notOnWindows.end());
#endif
    for (const std::string& name : names) {
        EXPECT_EQ(profileNameProblem(name), std::nullopt) << name;
        DataFolder data;
        // In a fresh folder, a save makes the name the only profile listed and the active one.
        ASSERT_TRUE(data.store.save(name, false).ok()) << name;
        EXPECT_EQ(data.store.list(), std::vector<std::string>{name});
        EXPECT_EQ(data.store.active().name, name);
    }
}

TEST(Profiles, SaveChangeSaveLoadLeavesTheActiveFilesEqualToTheProfile) {
    DataFolder data('g', "Fire");
    ASSERT_TRUE(data.store.save("game", false).ok());
    // The interface section is the user's, not the profile's.
    EXPECT_EQ(readAll(data.store.folderOf("game") / "str.ini"), "[CHSItem]\nItem1=Fire\n[ENItem]\nItem1=Fire\n");

    // A second, different state of all three active files, saved as `work`.
    writeAll(data.paths.configBin, configOf('w'));
    writeAll(data.paths.strIni, "[Skins]\nLan=EN\nPath=Carbon\n[ENItem]\nItem1=Type\n");
    writeAll(data.paths.recordIni, "");
    ASSERT_TRUE(data.store.save("work", false).ok());
    EXPECT_EQ(data.store.list(), (std::vector<std::string>{"game", "work"}));
    EXPECT_EQ(data.store.active().name, "work");

    // Loading `game` over the `work` state must rewrite the active files and report that it did.
    const ProfileLoad game = data.store.load("game");
    ASSERT_TRUE(game.result.ok()) << game.result.message;
    EXPECT_TRUE(game.filesChanged);
    EXPECT_EQ(toBytes(game.record), toBytes(recordOf('g')));
    EXPECT_EQ(readAll(data.paths.configBin), configOf('g'));
    EXPECT_EQ(readAll(data.paths.recordIni), readAll(data.store.folderOf("game") / "record.ini"));
    // The captions of both languages come back; the language and skin chosen last stay.
    EXPECT_EQ(readAll(data.paths.strIni),
              "[CHSItem]\nItem1=Fire\n[ENItem]\nItem1=Fire\n[Skins]\nLan=EN\nPath=Carbon\n");
    EXPECT_EQ(data.store.active().name, "game");

    // A second load finds every file in place and writes none, the remembered state included.
    const auto stamp = [&] {
        std::vector<fs::file_time_type> times;
        for (const auto& file : {data.paths.configBin, data.paths.strIni, data.paths.recordIni,
                                 data.paths.dir / fs::path(kActiveProfileFile)})
            times.push_back(fs::last_write_time(file));
        return times;
    };
    const auto before = stamp();
    const ProfileLoad again = data.store.load("game");
    ASSERT_TRUE(again.result.ok());
    EXPECT_FALSE(again.filesChanged);
    EXPECT_EQ(stamp(), before);
}

// Every row starts from a fresh folder. `game` is saved from record `g`, then `work` from record
// `w`, so `work` is active. One operation runs, and the row checks its error, the profile list,
// the active name, and that the active files stay untouched.
TEST(Profiles, OperationsTable) {
    struct Case {
        std::string_view what;
        std::function<ProfileResult(ProfileStore&)> run;
        ProfileError error;
        std::vector<std::string> listAfter;
        std::string activeAfter;
    };
    const std::vector<Case> cases{
        {"save over an existing profile",
         [](ProfileStore& s) { return s.save("game", false); },
         ProfileError::Exists,
         {"game", "work"},
         "work"},
        {"save over it when told to",
         [](ProfileStore& s) { return s.save("game", true); },
         ProfileError::None,
         {"game", "work"},
         "game"},
        {"load a missing profile",
         [](ProfileStore& s) { return s.load("none").result; },
         ProfileError::Missing,
         {"game", "work"},
         "work"},
        {"rename",
         [](ProfileStore& s) { return s.rename("game", "play"); },
         ProfileError::None,
         {"play", "work"},
         "work"},
        {"rename the active one",
         [](ProfileStore& s) { return s.rename("work", "job"); },
         ProfileError::None,
         {"game", "job"},
         "job"},
        {"rename onto another",
         [](ProfileStore& s) { return s.rename("game", "work"); },
         ProfileError::Exists,
         {"game", "work"},
         "work"},
        {"rename a missing one",
         [](ProfileStore& s) { return s.rename("none", "x"); },
         ProfileError::Missing,
         {"game", "work"},
         "work"},
        {"delete", [](ProfileStore& s) { return s.remove("game", false); }, ProfileError::None, {"work"}, "work"},
        {"delete the active one",
         [](ProfileStore& s) { return s.remove("work", false); },
         ProfileError::Active,
         {"game", "work"},
         "work"},
        {"delete the active one when told to",
         [](ProfileStore& s) { return s.remove("work", true); },
         ProfileError::None,
         {"game"},
         ""},
        {"delete a missing one",
         [](ProfileStore& s) { return s.remove("none", true); },
         ProfileError::Missing,
         {"game", "work"},
         "work"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DataFolder data('g');
        ASSERT_TRUE(data.store.save("game", false).ok());
        writeAll(data.paths.configBin, configOf('w'));
        ASSERT_TRUE(data.store.save("work", false).ok());
        const std::string gameBefore = readAll(data.store.folderOf("game") / "config.bin");
        const auto files = data.activeFiles();
        const ProfileResult result = c.run(data.store);
        EXPECT_EQ(result.error, c.error) << result.message;
        // A success carries no message, and every failure carries one.
        EXPECT_EQ(result.ok(), result.message.empty()) << result.message;
        EXPECT_EQ(data.store.list(), c.listAfter);
        EXPECT_EQ(data.store.active().name, c.activeAfter);
        EXPECT_EQ(data.activeFiles(), files) << "none of these touches the active files";
        // A refused operation must leave the saved `game` profile's bytes as they were.
        if (c.error != ProfileError::None && data.store.exists("game")) {
            EXPECT_EQ(readAll(data.store.folderOf("game") / "config.bin"), gameBefore);
        }
    }
}

TEST(Profiles, DamagedFilesAreRefusedBeforeAnythingChanges) {
    DataFolder data('g');
    ASSERT_TRUE(data.store.save("game", false).ok());
    // The saved profile's `config.bin` is cut to 5 bytes. The load must refuse before writing,
    // leaving the `w` state in the active files.
    writeAll(data.store.folderOf("game") / "config.bin", "short");
    writeAll(data.paths.configBin, configOf('w'));
    const auto files = data.activeFiles();
    const ProfileLoad load = data.store.load("game");
    EXPECT_EQ(load.result.error, ProfileError::Damaged);
    // The message must state the size `1986 bytes`.
    EXPECT_NE(load.result.message.find("1986 bytes"), std::string::npos) << load.result.message;
    EXPECT_EQ(data.activeFiles(), files);

    // A damaged active file is refused by save in the same way, and no profile named `broken`
    // appears.
    writeAll(data.paths.configBin, "short");
    EXPECT_EQ(data.store.save("broken", false).error, ProfileError::Damaged);
    EXPECT_FALSE(data.store.exists("broken"));
}

// The mouse holds a record only after a finished apply of that record to that mouse on that
// connection: a replug or a restart of the machine (other programs may have written the mouse
// meanwhile), or a connection that cannot be told, claims nothing.
TEST(Profiles, TheMouseHoldsARecordOnlyAfterAFinishedApplyToThatMouseOnThatConnection) {
    DataFolder data;
    const ConfigRecord game = recordOf('g');
    // A mouse identity is built from a number and a connection string. A claim holds only for the
    // exact identity it was remembered with.
    const std::string mouse = mouseIdentity(1, "usb 1-4 boot b1");
    EXPECT_FALSE(data.store.mouseHolds(game, mouse));
    EXPECT_TRUE(data.store.rememberApplied(game, mouse));
    EXPECT_TRUE(data.store.mouseHolds(game, mouse));
    const std::pair<std::string, const char*> others[] = {
        {mouseIdentity(2, "usb 1-4 boot b1"), "another sensor"},
        {mouseIdentity(1, "usb 1-5 boot b1"), "plugged in again"},
        {mouseIdentity(1, "usb 1-4 boot b2"), "the machine restarted"},
        {mouseIdentity(1, ""), "a connection that cannot be told"},
    };
    // Each identity differs from the remembered one in a single part, and none of them inherits
    // the claim.
    for (const auto& [other, why] : others) EXPECT_FALSE(data.store.mouseHolds(game, other)) << why;
    EXPECT_FALSE(data.store.mouseHolds(recordOf('w'), mouse)) << "another record";
    // Remembering with an empty connection fails, and it wipes the claim already held, as the next
    // line checks.
    EXPECT_FALSE(data.store.rememberApplied(game, mouseIdentity(1, "")));
    EXPECT_FALSE(data.store.mouseHolds(game, mouse)) << "an unknown connection wipes the claim";
    ASSERT_TRUE(data.store.rememberApplied(game, mouse));
    // Forgetting succeeds, and afterwards no claim is left.
    EXPECT_TRUE(data.store.forgetApplied());
    EXPECT_FALSE(data.store.mouseHolds(game, mouse)) << "an apply started and did not finish";
}

struct HookGuard {
    // Resets the global file hooks when the guard leaves scope, so a failure hook cannot outlive
    // the step it was set for.
    ~HookGuard() { fileIoHooks() = {}; }
};

// Runs `step` on a disk that takes no more bytes.
using FullDisk = void (*)(const std::function<void()>& step);

void everyWriteFindsNoSpace(const std::function<void()>& step) {
    const HookGuard guard;
    // Every write reports "no space left on device" until the guard resets the hooks.
    fileIoHooks().write = [](std::size_t&) { return std::make_error_code(std::errc::no_space_on_device); };
    step();
}

#ifndef _WIN32
// In a child process under a file-size limit of 0 bytes: every write stops with EFBIG, as on a
// full disk, while files can still shrink and go.
void underAFileSizeLimit(const std::function<void()>& step) {
    // Runs `step` in a forked child, so the file-size limit never applies to the test process
    // itself.
    const pid_t child = ::fork();
    if (child == 0) {
        // Ignoring `SIGXFSZ` makes a write past the limit fail with `EFBIG` instead of killing the
        // child.
        std::signal(SIGXFSZ, SIG_IGN);
        // A soft and hard limit of 0 bytes: no file can grow, but files can still be truncated and
        // removed.
        const rlimit limit{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        step();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The parent only requires that the child exited normally.
    ASSERT_TRUE(WIFEXITED(status));
}
#endif

// The disk fills while profile A is applied over B's claim: the claim of B is dropped before
// the apply (cut off the file in place, the name kept), and A's is never written, so no later
// load takes the mouse for holding either.
TEST(Profiles, AFullDiskNeverLeavesTheMemoryClaimingAnEarlierApply) {
    // The same scenario runs once for each way of filling the disk. The file-size limit exists
    // only on POSIX.
    const std::pair<const char*, FullDisk> disks[] = {
        {"no space for any write", everyWriteFindsNoSpace},
#ifndef _WIN32
        {"file-size limit", underAFileSizeLimit},
#endif
    };
    const std::string mouse = mouseIdentity(1, "usb 1-4 boot b1");
    for (const auto& [how, fullDisk] : disks) {
        SCOPED_TRACE(how);
        DataFolder data;
        ASSERT_TRUE(data.store.save("B", false).ok());
        ASSERT_TRUE(data.store.rememberApplied(recordOf('b'), mouse));
        // Models one apply: drop the old claim, then write the new one, both on the full disk.
        fullDisk([&] {
            data.store.forgetApplied();
            data.store.rememberApplied(recordOf('a'), mouse);
        });
        EXPECT_FALSE(data.store.mouseHolds(recordOf('b'), mouse));
        EXPECT_FALSE(data.store.mouseHolds(recordOf('a'), mouse));
        // The active profile's name survives. Only the claim to what the mouse holds is gone.
        EXPECT_EQ(data.store.active().name, "B") << "the name stays: only the claim is cut off";

        // A claim written by a remember whose write failed is never one: A was applied whole,
        // but B's claim must not come back, nor A's appear.
        ASSERT_TRUE(data.store.rememberApplied(recordOf('b'), mouse));
        // The failed remember must report false as well as leave no claim behind.
        fullDisk([&] { EXPECT_FALSE(data.store.rememberApplied(recordOf('a'), mouse)); });
        EXPECT_FALSE(data.store.mouseHolds(recordOf('b'), mouse));
        EXPECT_FALSE(data.store.mouseHolds(recordOf('a'), mouse));
    }
}

TEST(Profiles, ExportedProfileImportsAsAnEqualRecordAndBadDocumentsChangeNothing) {
    DataFolder data;
    const RecordBytes factory = toBytes(factoryRecord());
    // `config.bin` holds the leading byte 1 followed by the factory record's bytes.
    writeAll(data.paths.configBin, '\1' + std::string(factory.begin(), factory.end()));
    ASSERT_TRUE(data.store.save("game", false).ok());
    ProfileResult result;
    // Returns the document on success. On failure it fills `result`, whose message the assertion
    // prints.
    const auto document = data.store.exportDocument("game", "ENItem", result);
    ASSERT_TRUE(document) << result.message;
    ASSERT_TRUE(data.store.importDocument("copy", *document, "ENItem", false).ok());
    // Only the record part is compared; the leading byte is skipped.
    EXPECT_EQ(readAll(data.store.folderOf("copy") / "config.bin").substr(1),
              readAll(data.store.folderOf("game") / "config.bin").substr(1));
    // The caption of the chosen language section travels through the document into the new
    // profile's `str.ini`.
    EXPECT_NE(readAll(data.store.folderOf("copy") / "str.ini").find("[ENItem]\nItem1=Fire\n"), std::string::npos);
    // Importing under an existing name without permission to overwrite is refused with `Exists`.
    EXPECT_EQ(data.store.importDocument("copy", *document, "ENItem", false).error, ProfileError::Exists);

    // A document of another format is refused, and no profile is created.
    const ProfileResult bad = data.store.importDocument("bad", "{\"format\": 3}", "ENItem", false);
    EXPECT_EQ(bad.error, ProfileError::BadDocument);
    EXPECT_FALSE(data.store.exists("bad"));
    EXPECT_EQ(data.store.list(), (std::vector<std::string>{"copy", "game"}));
}

// A process killed before the k-th file replacement of a load or a save: every active file is
// old or new, a profile is whole or absent, and the next load finishes the job.
TEST(Profiles, KilledAtEveryReplacementLeavesEachFileOldOrNew) {
#ifdef _WIN32
    GTEST_SKIP() << "the saver is a forked child that kills itself: POSIX only";
#else
    // For each `killAt` from 1 to 5, a forked child loads `game` over the `w` state and then saves
    // `work`. It kills itself just before its `killAt`-th file replacement, so each round breaks
    // off at a different point.
    for (int killAt = 1; killAt <= 5; ++killAt) {
        SCOPED_TRACE("killed before replacement " + std::to_string(killAt));
        DataFolder data('g', "Fire");
        ASSERT_TRUE(data.store.save("game", false).ok());
        writeAll(data.paths.configBin, configOf('w'));
        writeAll(data.paths.strIni, "[ENItem]\nItem1=Type\n");
        writeAll(data.paths.recordIni, "");
        const auto old = data.activeFiles();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int replaced = 0;
            fileIoHooks().beforeReplace = [&](const fs::path&) {
                // `SIGKILL` cannot be caught or ignored: the child stops at once, with no cleanup,
                // as on a sudden crash.
                if (++replaced == killAt) ::raise(SIGKILL);
            };
            ProfileStore(data.paths).load("game");
            ProfileStore(data.paths).save("work", false);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child must have been killed. Had the load and save together made fewer than `killAt`
        // replacements, the child would have exited normally and this fails, so they make at least
        // five.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        // The state a finished load of `game` gives. The active `str.ini` written above has no
        // `[Skins]` section, so only the caption sections remain.
        const std::map<std::string, std::string> fresh{
            {"config.bin", configOf('g')},
            {"str.ini", "[CHSItem]\nItem1=Fire\n[ENItem]\nItem1=Fire\n"},
            {"record.ini", readAll(data.store.folderOf("game") / "record.ini")}};
        for (const auto& [name, bytes] : data.activeFiles())
            EXPECT_TRUE(bytes == old.at(name) || bytes == fresh.at(name)) << name << ":\n" << bytes;
        // The killed save left no half profile under a name.
        EXPECT_EQ(data.store.list(), std::vector<std::string>{"game"});
        // The next load must leave all three files in the fresh state, whatever point the kill
        // reached.
        const ProfileLoad again = data.store.load("game");
        ASSERT_TRUE(again.result.ok());
        EXPECT_EQ(data.activeFiles(), fresh);
        ASSERT_TRUE(data.store.save("work", false).ok());
        EXPECT_EQ(data.store.list(), (std::vector<std::string>{"game", "work"})) << "leftovers are cleared";
        // Exactly two entries remain in the profiles folder, so nothing the killed save left
        // behind survives a finished save.
        EXPECT_EQ(std::distance(fs::directory_iterator(data.store.folder()), fs::directory_iterator()), 2);
    }
#endif
}

}  // namespace
