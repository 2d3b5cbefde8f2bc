// The real tarvikctl, run as a separate process, on what a hostile user or an odd machine gives
// the profiles: a file system that refuses renameat2's flags (NFS, CIFS, FUSE: a preload library
// refuses them here), a profile missing a file or carrying the interface's section, names that
// differ only in their Unicode form, and names that look like options.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "settings/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using tarvik::test::readAll;

struct Outcome {
    int code = -1;
    std::string out, err;
};

// "café" with one code point for the é (NFC), and with "e" and a combining acute (NFD).
const std::string kComposed = "caf\xc3\xa9";
const std::string kDecomposed = "cafe\xcc\x81";

class ProfileProcess : public ::testing::Test {
protected:
    tarvik::test::TempFolder data;
    tarvik::test::TempFolder scratch;  // what the process printed, documents
    std::vector<std::string> extraEnvironment;

    // tarvikctl WORDS on the simulated mouse and this data folder, its wire log in scratch.
    Outcome run(const std::vector<std::string>& words) {
        std::vector<std::string> args{TARVIKCTL_BINARY,     "--simulate=1", "--data-dir",
                                      data.path().string(), "--wire-log",   (scratch / "wire.txt").string()};
        args.insert(args.end(), words.begin(), words.end());
        // An extra entry replaces the inherited one of its name: the C library reads the first of
        // two, so an inherited ASAN_OPTIONS would otherwise hide the one the test sets.
        const auto overridden = [this](std::string_view entry) {
            const std::string_view name = entry.substr(0, entry.find('=') + 1);
            return std::ranges::any_of(extraEnvironment,
                                       [&](const std::string& extra) { return extra.starts_with(name); });
        };
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry)
            if (!overridden(*entry)) environment.emplace_back(*entry);
        environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
        const auto pointers = [](std::vector<std::string>& texts) {
            std::vector<char*> list;
            for (auto& text : texts) list.push_back(text.data());
            list.push_back(nullptr);
            return list;
        };
        auto argv = pointers(args);
        auto envp = pointers(environment);
        const std::string outFile = (scratch / "out.txt").string(), errFile = (scratch / "err.txt").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t child = 0;
        Outcome result;
        if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
            int status = 0;
            waitpid(child, &status, 0);
            result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        result.out = readAll(outFile);
        result.err = readAll(errFile);
        return result;
    }

    // Everything a refused command must leave as it was: the active files and the profiles.
    std::vector<std::pair<std::string, std::string>> snapshot() const {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& entry : fs::recursive_directory_iterator(data.path()))
            if (entry.is_regular_file() && !entry.is_symlink())
                files.emplace_back(entry.path().string(), readAll(entry.path()));
        std::ranges::sort(files);
        return files;
    }
    bool sentNothing() const { return readAll(scratch / "wire.txt").empty(); }
    // The names in the profiles folder, hidden ones (leftovers) included.
    std::vector<std::string> profileFolders() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(data / "profiles"))
            names.push_back(entry.path().filename().string());
        std::ranges::sort(names);
        return names;
    }
    // The active set saved as "game", then a changed report rate saved as "work" (active).
    void gameAndWork() {
        ASSERT_EQ(run({"profile", "save", "game"}).code, 0);
        ASSERT_EQ(run({"set", "report-rate", "250"}).code, 0);
        ASSERT_EQ(run({"profile", "save", "work"}).code, 0);
    }
};

// Every form that moves a profile folder, where renameat2 takes no flags: whole profiles under
// their names, no replacement without --force, nothing left over.
TEST_F(ProfileProcess, WithoutRenameFlagsEveryFormKeepsWholeProfilesAndAsksForForce) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    extraEnvironment = {
        std::string("LD_PRELOAD=") + TARVIK_NO_RENAME_FLAGS,
        std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "verify_asan_link_order=0"};
    const std::string doc = (scratch / "doc.json").string();
    struct Step {
        std::vector<std::string> words;
        int code;
        std::vector<std::string> folders;  // in profiles/ afterwards
    };
    const std::vector<Step> steps{
        {{"profile", "save", "game"}, 0, {"game"}},
        {{"set", "report-rate", "250"}, 0, {"game"}},
        {{"profile", "save", "game"}, 1, {"game"}},
        {{"profile", "save", "game", "--force"}, 0, {"game"}},
        {{"profile", "rename", "game", "play"}, 0, {"play"}},
        {{"profile", "save", "work"}, 0, {"play", "work"}},
        {{"profile", "rename", "play", "work"}, 1, {"play", "work"}},
        {{"profile", "export", "play", doc}, 0, {"play", "work"}},
        {{"profile", "import", doc, "work"}, 1, {"play", "work"}},
        {{"profile", "import", doc, "work", "--force"}, 0, {"play", "work"}},
        {{"profile", "delete", "play"}, 0, {"work"}},
        {{"profile", "delete", "work", "--force"}, 0, {}},
    };
    std::string game;
    for (const auto& step : steps) {
        std::string line;
        for (const auto& word : step.words) line += word + ' ';
        SCOPED_TRACE(line);
        const auto before = snapshot();
        const Outcome result = run(step.words);
        EXPECT_EQ(result.code, step.code) << result.err;
        if (step.code != 0) {
            EXPECT_EQ(snapshot(), before) << "a refused step changed files";
        }
        EXPECT_EQ(profileFolders(), step.folders);
        if (line == "profile save game --force ") {
            EXPECT_EQ(readAll(data / "profiles/game/config.bin"), readAll(data / "config.bin"));
            EXPECT_NE(readAll(data / "profiles/game/config.bin"), game) << "--force replaced nothing";
        }
        if (line == "profile save game ") game = readAll(data / "profiles/game/config.bin");
    }
}

// A profile missing one of its files, or with a record cut short, is refused whole: the active
// files, the memory of the active profile and the mouse stay as they were.
TEST_F(ProfileProcess, ADamagedProfileIsRefusedAndChangesNothing) {
    gameAndWork();
    const fs::path game = data / "profiles/game";
    const auto whole = snapshot();
    struct Case {
        const char* what;
        void (*damage)(const fs::path& folder);
        const char* said;
    };
    const Case cases[] = {
        {"no record.ini", [](const fs::path& f) { fs::remove(f / "record.ini"); }, "it has no record.ini"},
        {"no str.ini", [](const fs::path& f) { fs::remove(f / "str.ini"); }, "it has no str.ini"},
        {"a short config.bin", [](const fs::path& f) { fs::resize_file(f / "config.bin", 100); },
         "not a settings file of 1986 bytes"},
        {"a record.ini that never ends",
         [](const fs::path& f) {
             fs::remove(f / "record.ini");
             fs::create_symlink("/proc/self/pagemap", f / "record.ini");
         },
         "is larger than the programs ever write"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path keep = scratch / "game";
        fs::copy(game, keep, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        c.damage(game);
        const auto before = snapshot();
        for (const std::vector<std::string>& words :
             {std::vector<std::string>{"profile", "load", "game"}, {"profile", "export", "game"}}) {
            const Outcome result = run(words);
            EXPECT_EQ(result.code, 1) << words[1];
            EXPECT_NE(result.err.find("profile \"game\" is damaged"), std::string::npos) << result.err;
            EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
            EXPECT_EQ(snapshot(), before);
            EXPECT_TRUE(sentNothing());
            EXPECT_TRUE(result.out.empty()) << result.out;
        }
        fs::remove_all(game);
        fs::copy(keep, game, fs::copy_options::recursive);
        EXPECT_EQ(snapshot(), whole);
    }
}

// The language and the skin are the user's: a profile's own "Skins" section (any letter case,
// anywhere in its str.ini) never reaches the active str.ini.
TEST_F(ProfileProcess, AProfileNeverChangesTheLanguageOrTheSkin) {
    const std::string interface = "[Skins]\nLan=CHT\nPath=Arctic\n";
    std::ofstream(data / "str.ini") << interface;
    gameAndWork();
    const std::string captions = readAll(data / "profiles/game/str.ini");
    for (const std::string& planted :
         {"[Skins]\nLan=CHS\nPath=Carbon\n" + captions, captions + "\n[skins]\nLan=CHS\nPath=Carbon\n"}) {
        SCOPED_TRACE(planted);
        std::ofstream(data / "profiles/game/str.ini", std::ios::trunc) << planted;
        ASSERT_EQ(run({"profile", "load", "game"}).code, 0);
        const std::string active = readAll(data / "str.ini");
        EXPECT_EQ(active.find("CHS"), std::string::npos) << active;
        EXPECT_EQ(active.find("Carbon"), std::string::npos) << active;
        EXPECT_NE(active.find(interface), std::string::npos) << active;
        ASSERT_EQ(run({"profile", "load", "work"}).code, 0);
    }
}

// "café" typed as one code point or as two is one name, and a folder another program made
// under the other form is that profile.
TEST_F(ProfileProcess, NamesThatDifferOnlyInTheirUnicodeFormAreOneName) {
    ASSERT_EQ(run({"profile", "save", kComposed}).code, 0);
    const Outcome twice = run({"profile", "save", kDecomposed});
    EXPECT_EQ(twice.code, 1);
    EXPECT_NE(twice.err.find("exists already"), std::string::npos) << twice.err;
    EXPECT_EQ(profileFolders(), std::vector<std::string>{kComposed});
    EXPECT_EQ(run({"profile", "list"}).out, "* " + kComposed + "\n");
    EXPECT_EQ(run({"profile", "load", kDecomposed}).code, 0);

    // A decomposed folder alone, as a Mac or an older Tarvik leaves it.
    fs::rename(data / "profiles" / kComposed, data / "profiles" / kDecomposed);
    EXPECT_EQ(run({"profile", "list"}).out, "* " + kComposed + "\n");
    EXPECT_EQ(run({"profile", "load", kComposed}).code, 0);
    const Outcome exported = run({"profile", "export", kComposed});
    EXPECT_EQ(exported.code, 0) << exported.err;
    EXPECT_EQ(run({"profile", "delete", kComposed, "--force"}).code, 0);
    EXPECT_TRUE(profileFolders().empty());
}

// "--" ends the options, so a profile may be named as an option is.
TEST_F(ProfileProcess, ADoubleDashEndsTheOptions) {
    struct Step {
        std::vector<std::string> words;
        int code;
        std::string said;  // in the output for 0, else in the errors
    };
    const std::vector<Step> steps{
        {{"profile", "save", "--force"}, 2, "usage: tarvikctl profile save NAME"},
        {{"profile", "save", "--", "--force"}, 0, "saved the active settings as profile \"--force\""},
        {{"profile", "list"}, 0, "* --force\n"},
        {{"profile", "save", "--", "-x"}, 0, "profile \"-x\""},
        {{"profile", "load", "--no-apply", "--", "--force"}, 0, "loaded profile \"--force\""},
        {{"profile", "rename", "--", "-x", "--no-apply"}, 0, "to \"--no-apply\""},
        {{"profile", "delete", "--", "--force"}, 1, "is the active profile; add --force"},
        {{"profile", "delete", "--force", "--", "--force"}, 0, "deleted profile \"--force\""},
        {{"profile", "delete", "--", "--no-apply"}, 0, "deleted profile \"--no-apply\""},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.words.back());
        const Outcome result = run(step.words);
        EXPECT_EQ(result.code, step.code) << result.err;
        EXPECT_NE((step.code == 0 ? result.out : result.err).find(step.said), std::string::npos)
            << result.out << result.err;
    }
    EXPECT_TRUE(profileFolders().empty());
}

}  // namespace
