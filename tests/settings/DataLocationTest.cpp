// Where the data files and skins are found: override, portable, XDG and home folders, the
// factory "config.bin" copied into a new data folder, and the --data-dir option.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <functional>
#include <map>
#include <string>

#include "TempFolder.h"
#include "base/FileNames.h"
#include "platform/fake/RecordingSink.h"
#include "settings/ConfigFile.h"
#include "settings/DataLocation.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using Env = std::map<std::string, std::string, std::less<>>;

// Builds an environment lookup that answers from a copy of `env`, so the lambda stays valid after
// the caller's map is gone; the `std::less<>` comparator lets `find` take the string_view
// directly, and a missing name gives nullopt while a name set to "" gives an empty string.
EnvLookup lookupIn(const Env& env) {
    return [env](std::string_view name) -> std::optional<std::string> {
        const auto it = env.find(name);
        if (it == env.end()) return std::nullopt;
        return it->second;
    };
}

// Fixture giving each test a fresh temporary root; SetUp makes only the opt/bin folder, so `exe`
// names a file that is never created and serves purely as a path whose parent is the executable's
// folder.
class DataLocationTest : public testing::Test {
protected:
    test::TempFolder root;
    // Only its parent folder exists on disk; the portable check looks for "config.bin" beside this
    // path.
    fs::path exe = root / "opt" / "bin" / "tarvik";

    void SetUp() override { fs::create_directories(exe.parent_path()); }
};

// The table below walks the precedence from strongest to weakest: a non-empty override, then a
// portable copy, then an absolute non-empty XDG_CONFIG_HOME, then HOME/.config, and finally the
// executable's own folder when none of these apply.
TEST_F(DataLocationTest, FolderChosenByOverridePortableCopyAndEnvironment) {
#ifdef _WIN32
    GTEST_SKIP() << "the XDG folders are POSIX paths (\"/xdg\" is not absolute on Windows)";
#endif
    struct Case {
        const char* name;
        // Presence is what counts: a one-byte file is written for these cases.
        bool portable;  // "config.bin" beside the executable
        std::optional<fs::path> overrideDir;
        Env env;
        fs::path expected;
    };
    const fs::path exeDir = exe.parent_path();
    const Case cases[] = {
        {"override wins over a portable copy", true, fs::path("/data/x"), {{"HOME", "/home/u"}}, "/data/x"},
        {"portable copy", true, std::nullopt, {{"XDG_CONFIG_HOME", "/xdg"}, {"HOME", "/home/u"}}, exeDir},
        {"XDG folder", false, std::nullopt, {{"XDG_CONFIG_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/xdg/tarvik"},
        {"relative XDG is ignored",
         false,
         std::nullopt,
         {{"XDG_CONFIG_HOME", "cfg"}, {"HOME", "/home/u"}},
         "/home/u/.config/tarvik"},
        {"empty XDG is ignored",
         false,
         std::nullopt,
         {{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/u"}},
         "/home/u/.config/tarvik"},
        {"no XDG", false, std::nullopt, {{"HOME", "/home/u"}}, "/home/u/.config/tarvik"},
        {"no home at all", false, std::nullopt, {}, exeDir},
        {"empty override is no override", false, fs::path(), {{"HOME", "/home/u"}}, "/home/u/.config/tarvik"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one executable folder, so the previous case's portable copy is removed
        // first; `fs::remove` on a missing file just returns false.
        fs::remove(exeDir / "config.bin");
        if (c.portable) test::writeBytes(exeDir / "config.bin", {0});
        // The XDG chooser is passed explicitly, so this table checks that rule and not the default
        // chooser.
        const DataPaths paths = resolveDataPaths(c.overrideDir, exe, lookupIn(c.env), xdgDataFolder);
        EXPECT_EQ(paths.dir, c.expected);
        // The three file paths are always the resolved folder plus a fixed file name, so a wrong
        // folder shows up in all four checks.
        EXPECT_EQ(paths.configBin, c.expected / "config.bin");
        EXPECT_EQ(paths.recordIni, c.expected / "record.ini");
        EXPECT_EQ(paths.strIni, c.expected / "str.ini");
    }
}

// Windows keeps the data in %APPDATA%\Tarvik; a portable copy and --data-dir come first there too.
TEST_F(DataLocationTest, WindowsFolderChosenFromAppData) {
    // Same table shape as the XDG test, but with the Windows chooser, so it runs on every
    // platform.
    struct Case {
        const char* name;
        bool portable;
        std::optional<fs::path> overrideDir;
        Env env;
        fs::path expected;
    };
    const fs::path exeDir = exe.parent_path();
    // Built under the temporary root, so the value is absolute on every platform, unlike "/xdg"
    // above.
    const fs::path roaming = root / "Users" / "u" / "AppData" / "Roaming";
    const Case cases[] = {
        {"APPDATA", false, std::nullopt, {{"APPDATA", roaming.string()}}, roaming / "Tarvik"},
        {"override wins", false, fs::path("D:/data"), {{"APPDATA", roaming.string()}}, fs::path("D:/data")},
        {"portable copy wins", true, std::nullopt, {{"APPDATA", roaming.string()}}, exeDir},
        {"empty APPDATA", false, std::nullopt, {{"APPDATA", ""}}, exeDir},
        {"no APPDATA, HOME does not count", false, std::nullopt, {{"HOME", "/home/u"}}, exeDir},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(exeDir / "config.bin");
        if (c.portable) test::writeBytes(exeDir / "config.bin", {0});
        // `appDataFolder` appends "Tarvik" to APPDATA; an empty value counts as unset, as the
        // "empty APPDATA" case expects.
        EXPECT_EQ(resolveDataPaths(c.overrideDir, exe, lookupIn(c.env), appDataFolder).dir, c.expected);
    }
    // The system's own choice.
    const Env both{{"APPDATA", roaming.string()}, {"XDG_CONFIG_HOME", (root / "xdg").string()}};
    // Makes sure no portable copy decides the default-chooser calls below.
    fs::remove(exeDir / "config.bin");
#ifdef _WIN32
    // The shell's known folder, which is where the process's own %APPDATA% points, whatever
    // the lookup says.
    const std::optional<std::string> appData = processEnv("APPDATA");
    ASSERT_TRUE(appData);
    EXPECT_EQ(resolveDataPaths(std::nullopt, exe, lookupIn(both)).dir, pathFromUtf8(*appData) / "Tarvik");
#else
    // Elsewhere the default chooser follows the XDG rule, so the APPDATA entry in `both` plays no
    // part.
    EXPECT_EQ(resolveDataPaths(std::nullopt, exe, lookupIn(both)).dir, root / "xdg" / "tarvik");
#endif
}

TEST_F(DataLocationTest, FactoryConfigIsCopiedIntoANewFolderOnce) {
    const fs::path factory = root / "factory" / "config.bin";
    test::writeBytes(factory, std::vector<unsigned char>(kConfigFileSize, 0x11));
    // The factory file is made read-only, as an installed copy would be, to check that the copy's
    // mode does not come along.
    fs::permissions(factory, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The folder does not exist yet; `ensureConfigFile` must create it and every folder above it.
    const DataPaths paths = dataPathsIn(root / "home" / ".config" / "tarvik");

    // True means a config.bin is in place afterwards, whether copied now or already there.
    ASSERT_TRUE(ensureConfigFile(paths, factory));
    EXPECT_EQ(test::readBytes(paths.configBin), test::readBytes(factory));
    // No "config.bin.tmp" may be left behind in the data folder after the copy.
    EXPECT_FALSE(fs::exists(paths.dir / "config.bin.tmp"));
    // A read-only installed file still gives the user a copy that later saves can replace.
    EXPECT_NE(fs::status(paths.configBin).permissions() & fs::perms::owner_write, fs::perms::none);

    // The user's own file is never replaced by the factory one.
    test::writeBytes(paths.configBin, std::vector<unsigned char>(kConfigFileSize, 0x22));
    // The second call still reports success, yet the user's 0x22 bytes must stay.
    ASSERT_TRUE(ensureConfigFile(paths, factory));
    EXPECT_EQ(test::readBytes(paths.configBin)[0], 0x22);
}

// Under any umask the folders made for the data files are the user's alone and the copied
// config.bin is writable by the user only.
TEST_F(DataLocationTest, UnderEveryUmaskTheNewDataFolderIsPrivate) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no umask or mode bits; new folders inherit the user's profile permissions";
#else
    const fs::path factory = root / "factory" / "config.bin";
    test::writeBytes(factory, std::vector<unsigned char>(kConfigFileSize, 0x11));
    // From no mask at all up to one that hides everything from group and others; the created
    // folders must come out private in every case.
    for (const mode_t mask : {0000, 0002, 0022, 0077}) {
        SCOPED_TRACE(mask);
        // A separate home for each mask, so every pass creates its folders anew; with a shared one
        // the later masks would find folders already made.
        const fs::path home = root / ("home-" + std::to_string(mask));
        const DataPaths paths = dataPathsIn(home / ".config" / "tarvik");
        // The umask is process-wide, so it is put back before the ASSERT below, which would
        // otherwise return early and leave it changed for later tests.
        const mode_t before = ::umask(mask);
        const bool made = ensureConfigFile(paths, factory);
        ::umask(before);
        ASSERT_TRUE(made);
        // Every folder created on the way is checked, not only the last one.
        for (const fs::path& folder : {home, home / ".config", paths.dir})
            EXPECT_EQ(fs::status(folder).permissions() & (fs::perms::group_all | fs::perms::others_all),
                      fs::perms::none)
                << folder;
        EXPECT_EQ(fs::status(paths.configBin).permissions() & (fs::perms::group_write | fs::perms::others_write),
                  fs::perms::none);
    }
#endif
}

// Both a path to nothing and an empty path must fail without creating config.bin.
TEST_F(DataLocationTest, MissingFactoryFileLeadsToTheMissingConfigMessage) {
    const DataPaths paths = dataPathsIn(root / "data");
    EXPECT_FALSE(ensureConfigFile(paths, root / "nowhere" / "config.bin"));
    EXPECT_FALSE(ensureConfigFile(paths, fs::path()));
    EXPECT_FALSE(fs::exists(paths.configBin));

    // With no config.bin present, loading must report exactly one message through the sink, with
    // the text checked below.
    ConfigFile file{paths.configBin, 0};
    ConfigRecord record{};
    platform::RecordingSink sink;
    LoadConfig(file, record, sink);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "Config file is not exist.");
}

// Whatever stands at the path is the user's; only a missing file is seeded.
TEST_F(DataLocationTest, NothingButAMissingFileIsReplacedByTheFactoryOne) {
    // Each case leaves something other than a regular file where config.bin would go; `present` is
    // the expected result of `ensureConfigFile`.
    const fs::path factory = root / "factory" / "config.bin";
    test::writeBytes(factory, std::vector<unsigned char>(kConfigFileSize, 0x11));
    struct Case {
        const char* what;
        std::function<fs::path(const fs::path& dir)> make;  // returns the data folder
        bool present;
    };
    const Case cases[] = {
        {"a link to nothing",
         [](const fs::path& d) {
             fs::create_directories(d);
             // A dangling link: the call reports false and must not create the link's target
             // through it.
             fs::create_symlink(d / "dotfiles-config.bin", d / "config.bin");
             return d;
         },
         false},
        {"a data folder that is a file",
         [](const fs::path& d) {
             // The data folder path is a regular file, so no folder and no config.bin can be made
             // under it.
             test::writeBytes(d, {1, 2, 3});
             return d;
         },
         false},
        {"a folder in its place",
         [](const fs::path& d) {
             // A folder named config.bin counts as present, so the call returns true but nothing
             // is written.
             fs::create_directories(d / "config.bin");
             return d;
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
#ifdef _WIN32
        // This C++ library cannot make symbolic links on Windows.
        if (std::string_view(c.what) == "a link to nothing") continue;
#endif
        // The case's description doubles as its folder name, giving each case its own place under
        // the root.
        const fs::path dir = c.make(root / c.what);
        const DataPaths paths = dataPathsIn(dir);
        std::error_code ec;
        // `symlink_status` looks at the link itself, not its target; the error_code form avoids
        // throwing when the data folder is a file.
        const auto before = fs::symlink_status(paths.configBin, ec).type();
        EXPECT_EQ(ensureConfigFile(paths, factory), c.present);
        EXPECT_EQ(fs::symlink_status(paths.configBin, ec).type(), before);
        // `is_regular_file` follows links, so a factory copy written at the link's target would
        // show up here.
        EXPECT_FALSE(fs::is_regular_file(paths.configBin, ec)) << "the factory file was put in";
    }
}

// Order checked here: the given build-tree file if it exists, otherwise
// exe/../share/tarvik/config.bin, otherwise an empty path.
TEST_F(DataLocationTest, FactoryConfigSearchedInBuildTreeThenInstalledLayout) {
    const fs::path buildTree = root / "build" / "share" / "config.bin";
    const fs::path installed = exe.parent_path() / ".." / "share" / "tarvik" / "config.bin";
    EXPECT_EQ(findFactoryConfig(exe, buildTree), fs::path());
    test::writeBytes(installed, {0});
    EXPECT_EQ(findFactoryConfig(exe, buildTree), installed);
    test::writeBytes(buildTree, {0});
    // Once both exist, the build-tree file wins.
    EXPECT_EQ(findFactoryConfig(exe, buildTree), buildTree);
}

// This build's own factory file is for the executables of its build tree: an installed or
// unpacked copy elsewhere never looks at the build machine's folders.
TEST_F(DataLocationTest, OnlyAnExecutableInsideTheBuildTreeTakesItsFactoryConfig) {
    // TARVIK_BUILD_DIR names this build's folder; the test needs its factory file to be present.
    const fs::path buildFile = fs::path(TARVIK_BUILD_DIR) / "share" / "config.bin";
    ASSERT_TRUE(fs::is_regular_file(buildFile));
    // The one-argument form ignores that file for an executable outside the build tree and finds
    // nothing here.
    EXPECT_EQ(findFactoryConfig(exe), fs::path()) << "an executable elsewhere took the build tree's file";
    const fs::path installed = exe.parent_path() / ".." / "share" / "tarvik" / "config.bin";
    test::writeBytes(installed, {0});
    EXPECT_EQ(findFactoryConfig(exe), installed);
    // The running test binary lies inside the build tree; `equivalent` compares the files
    // themselves, so different spellings of the same path still match.
    EXPECT_TRUE(fs::equivalent(findFactoryConfig(currentExecutablePath()), buildFile));
}

TEST_F(DataLocationTest, SkinsBesideTheExecutableThenBuildTreeThenInstalled) {
    const fs::path buildTree = root / "build" / "share" / "Skins";
    const fs::path installed = exe.parent_path() / ".." / "share" / "tarvik" / "Skins";
    EXPECT_EQ(skinsFolder(exe, buildTree), installed);
    fs::create_directories(buildTree);
    EXPECT_EQ(skinsFolder(exe, buildTree), buildTree);
    fs::create_directories(exe.parent_path() / "Skins");
    EXPECT_EQ(skinsFolder(exe, buildTree), exe.parent_path() / "Skins");
}

// Both "--data-dir X" and "--data-dir=X" are accepted and the last one wins; a missing or empty
// value gives nullopt, and the option name must match exactly.
TEST(DataDirOption, ReadFromTheArguments) {
    struct Case {
        std::vector<const char*> args;
        std::optional<fs::path> expected;
    };
    const Case cases[] = {
        {{"tarvik"}, std::nullopt},
        {{"tarvik", "--data-dir", "/d"}, fs::path("/d")},
        {{"tarvik", "--data-dir=/e"}, fs::path("/e")},
        {{"tarvik", "--data-dir", "/d", "--data-dir=/e"}, fs::path("/e")},
        {{"tarvik", "--data-dir"}, std::nullopt},
        {{"tarvik", "--data-dir="}, std::nullopt},
        {{"tarvik", "--data-dirx", "/d"}, std::nullopt},
    };
    for (const auto& c : cases) {
        // Labels each case by its last argument.
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(dataDirOption(c.args), c.expected);
    }
}

TEST(DataLocation, CurrentExecutableIsThisTest) {
    const fs::path exe = currentExecutablePath();
    EXPECT_TRUE(exe.is_absolute()) << exe;
    // "data_location_tests.exe" on Windows.
    EXPECT_EQ(exe.stem(), "data_location_tests");
}

}  // namespace
}  // namespace tarvik
