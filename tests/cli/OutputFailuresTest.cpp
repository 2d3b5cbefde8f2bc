// tarvikctl when its output or a save fails: a stream that refuses the output fails every
// printing command, and a save that stops half way says which file was saved, which was not,
// why, and whether the mouse already holds the new settings.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>

#include "base/SafeFile.h"
#include "cli/Commands.h"
#include "settings/TempFolder.h"

namespace {

using namespace tarvik;
namespace fs = std::filesystem;

// A stream buffer that takes nothing, as a full disk or a closed pipe does.
class RefusingBuffer : public std::streambuf {
protected:
    int overflow(int) override { return traits_type::eof(); }
};

struct Result {
    int code;
    std::string out, err;
};

Result run(std::vector<std::string> words, bool outputRefused = false) {
    const auto parsed = cli::parseCommandLine(words);
    EXPECT_TRUE(parsed.options) << parsed.error;
    RefusingBuffer refusing;
    std::ostream full(&refusing);
    std::ostringstream out, err;
    const int code = cli::runCommand(*parsed.options, outputRefused ? full : out, err);
    return {code, out.str(), err.str()};
}

std::vector<std::string> sums(const fs::path& data) {
    std::vector<std::string> files;
    for (const char* name : {"config.bin", "str.ini"}) {
        const auto bytes = test::readBytes(data / name);
        files.emplace_back(bytes.begin(), bytes.end());
    }
    return files;
}

// Every command that prints fails when its output cannot be written; those that only look
// leave the files as they were.
TEST(OutputFailures, ARefusedOutputFailsEveryPrintingCommand) {
    struct Case {
        std::vector<std::string> words;
        bool changesFiles;
    };
    const std::vector<Case> cases = {
        {{"show"}, false},
        {{"export"}, false},
        {{"captions"}, false},
        {{"status"}, false},
        {{"compile"}, true},
        {{"set", "report-rate", "250"}, true},
        {{"set", "dpi", "2", "off", "--apply"}, true},
        {{"default", "buttons"}, true},
        {{"apply"}, true},
        {{"help"}, false},
        {{"export", "--help"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.front() + (c.words.size() > 1 ? " " + c.words[1] : ""));
        const test::TempFolder data;
        std::vector<std::string> words = {"--simulate", "--data-dir", data.path().string()};
        words.insert(words.end(), c.words.begin(), c.words.end());
        ASSERT_EQ(run({"--simulate", "--data-dir", data.path().string(), "set", "report-rate", "500"}).code, 0);
        const auto before = sums(data.path());
        const Result result = run(words, /*outputRefused=*/true);
        EXPECT_EQ(result.code, cli::kExitFailed) << result.err;
        EXPECT_NE(result.err.find("tarvikctl: could not write the output"), std::string::npos) << result.err;
        if (!c.changesFiles) {
            EXPECT_EQ(sums(data.path()), before);
        }
    }
}

// Saves that stop half way: "str.ini" a folder makes its save fail after "config.bin" was
// saved; a disk that takes no byte makes the first save fail; a caption that is not UTF-8 (a
// Latin-1 macro name) stops both saves before either file changes.
TEST(OutputFailures, APartialSaveSaysWhatWasSavedWhatWasNotAndWhereTheMouseStands) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        enum { StrIniFolder, DiskFull, Latin1Macro } fault;
        std::vector<const char*> said;
    };
    const std::vector<Case> cases = {
        {"str.ini fails after set",
         {"set", "report-rate", "250"},
         Case::StrIniFolder,
         {"saved ", "config.bin, but could not save the captions in ", "str.ini: Is a directory",
          "str.ini keeps the old captions"}},
        {"str.ini fails after set --apply",
         {"set", "report-rate", "250", "--apply"},
         Case::StrIniFolder,
         {"config.bin, but could not save the captions", "the mouse already holds the new settings"}},
        {"str.ini fails after apply", {"apply"}, Case::StrIniFolder, {"the mouse already holds the new settings"}},
        {"config.bin fails after set",
         {"set", "report-rate", "250"},
         Case::DiskFull,
         {"could not save ", "config.bin: No space left on device; neither ", "was changed"}},
        {"config.bin fails after set --apply",
         {"set", "report-rate", "250", "--apply"},
         Case::DiskFull,
         {"No space left on device; the mouse already holds the new settings; neither "}},
        {"a Latin-1 macro name as a caption",
         {"set", "button", "4", "Macro Key", "1"},
         Case::Latin1Macro,
         {"the caption Item4 is not UTF-8 text", "record.ini in another encoding?); neither ", "was changed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::TempFolder data;
        ASSERT_EQ(run({"--simulate", "--data-dir", data.path().string(), "set", "report-rate", "500"}).code, 0);
        const auto config = test::readBytes(data / "config.bin");
        const auto strIni = test::readBytes(data / "str.ini");
        if (c.fault == Case::StrIniFolder) {
            fs::remove(data / "str.ini");
            fs::create_directory(data / "str.ini");
        } else if (c.fault == Case::DiskFull) {
            fileIoHooks().write = [](std::size_t&) { return std::make_error_code(std::errc::no_space_on_device); };
        } else {
            std::ofstream(data / "record.ini") << "[Caf\xE9]\nItemCount=2\nItem0=A   Dn\nItem1=A   Up\n";
        }
        std::vector<std::string> words = {"--simulate", "--data-dir", data.path().string()};
        words.insert(words.end(), c.words.begin(), c.words.end());
        const Result result = run(words);
        fileIoHooks() = {};
        EXPECT_EQ(result.code, cli::kExitFailed);
        for (const char* part : c.said)
            EXPECT_NE(result.err.find(part), std::string::npos) << part << '\n' << result.err;
        EXPECT_EQ(result.err.find("NULL ==fp"), std::string::npos) << result.err;
        EXPECT_EQ(result.out.find("  saved "), std::string::npos) << result.out;
        if (c.fault != Case::StrIniFolder) {
            EXPECT_EQ(test::readBytes(data / "config.bin"), config);
            EXPECT_EQ(test::readBytes(data / "str.ini"), strIni);
        }
    }
}

}  // namespace
