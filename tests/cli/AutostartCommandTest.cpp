// tarvikctl autostart on a temporary XDG_CONFIG_HOME: on writes the login entry that starts the
// window hidden (on the data folder named), off removes it, status tells; and which window
// program the entry names, from the place tarvikctl runs from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "cli/CommandLineRun.h"
#include "session/LaunchAtLogin.h"
#include "settings/TempFolder.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;

#ifndef _WIN32  // Windows keeps the entry in its Run key: tests/platform/Win32ServicesTest.cpp
using tarvik::test::readAll;

TEST(AutostartCommand, OnOffAndStatusWriteRemoveAndTellTheLoginEntry) {
    test::TempFolder config, data;
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    const fs::path entry = config / "autostart" / "tarvik.desktop";

    auto result = test::runCommandLine({"autostart", "status"});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out.rfind("off: ", 0), 0u) << result.out;

    result = test::runCommandLine({"--data-dir", data.path().string(), "autostart", "on"});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out.rfind("on: ", 0), 0u) << result.out;
    EXPECT_NE(result.out.find(entry.string()), std::string::npos) << result.out;
    const std::string text = readAll(entry);
    EXPECT_NE(text.find(" --hidden --data-dir " + data.path().string() + "\n"), std::string::npos) << text;
    EXPECT_EQ(test::runCommandLine({"autostart", "status"}).out.rfind("on: ", 0), 0u);

    result = test::runCommandLine({"autostart", "off"});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out.rfind("off: ", 0), 0u) << result.out;
    EXPECT_FALSE(fs::exists(entry));
}

TEST(AutostartCommand, AWrongWordIsAUsageErrorAndAFailedWriteFails) {
    test::TempFolder config;
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    for (const std::vector<std::string>& line : {std::vector<std::string>{"autostart"}, {"autostart", "yes"}}) {
        const auto result = test::runCommandLine(line);
        EXPECT_EQ(result.code, cli::kExitUsage);
        EXPECT_NE(result.err.find("on, off or status"), std::string::npos) << result.err;
    }
    EXPECT_EQ(test::runCommandLine({"autostart", "on", "off"}).code, cli::kExitUsage);

    std::ofstream(config / "autostart") << "a file where the folder should be";
    const auto result = test::runCommandLine({"autostart", "on"});
    EXPECT_EQ(result.code, cli::kExitFailed);
    EXPECT_NE(result.err.find("could not write"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
}
#endif

// An installation keeps both programs in bin/, a build tree in src/cli and src/app.
TEST(AutostartCommand, TheEntryStartsTheWindowProgramOfTheSameInstallation) {
    test::TempFolder root;
    const auto touch = [&](const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "";
    };
    touch(root / "usr" / "bin" / "tarvik");
    touch(root / "build" / "src" / "app" / "tarvik");
    const struct {
        fs::path exe;
        fs::path window;
    } cases[] = {
        {root / "usr" / "bin" / "tarvikctl", root / "usr" / "bin" / "tarvik"},
        {root / "build" / "src" / "cli" / "tarvikctl", root / "build" / "src" / "app" / "tarvik"},
        {root / "usr" / "bin" / "tarvik", root / "usr" / "bin" / "tarvik"},
        {root / "elsewhere" / "tarvikctl", "tarvik"},  // the desktop finds it on its PATH
    };
    for (const auto& c : cases) EXPECT_EQ(windowProgramFor(c.exe), c.window) << c.exe;

    const auto command = autostartCommand(root / "usr" / "bin" / "tarvikctl", fs::path("relative") / "data");
    EXPECT_EQ(command.arguments,
              (std::vector<std::string>{"--hidden", "--data-dir",
                                        (fs::current_path() / "relative" / "data").lexically_normal().string()}));
}

}  // namespace
}  // namespace tarvik
