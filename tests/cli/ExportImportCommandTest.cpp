// tarvikctl export and import on a temporary data folder: the round trip gives config.bin back
// byte for byte, and a document that is refused leaves config.bin and the folder as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "cli/Commands.h"
#include "session/FactoryRecord.h"
#include "session/RecordDocument.h"
#include "settings/ConfigFile.h"
#include "settings/InterfaceSettings.h"
#include "settings/TempFolder.h"
#include "ui/TextCatalogue.h"

namespace {

using namespace tarvik;
namespace fs = std::filesystem;
using test::readBytes;
using test::writeBytes;
using Bytes = std::vector<unsigned char>;

// Outcome of one tarvikctl run: the exit code and everything it wrote to standard output and
// standard error.
struct Result {
    int code;
    std::string out, err;
};

// Runs tarvikctl in-process against the temporary folder: "--data-dir PATH" goes in front of the
// words, so every command reads and writes only there, and both streams are captured as strings.
Result run(const test::TempFolder& data, std::vector<std::string> words) {
    words.insert(words.begin(), {"--data-dir", data.path().string()});
    const auto parsed = cli::parseCommandLine(words);
    EXPECT_TRUE(parsed.options) << parsed.error;
    std::ostringstream out, err;
    const int code = cli::runCommand(*parsed.options, out, err);
    return {code, out.str(), err.str()};
}

// Builds a config.bin image of kConfigFileSize bytes: byte 0 is `flag`, the record's bytes start
// at offset 1, and any bytes after the record also hold `flag`. The record must fit in
// kConfigFileSize - 1 bytes. For example, flag 1 gives 01, the record, then 01 padding.
Bytes configFile(std::uint8_t flag, const ConfigRecord& record) {
    const RecordBytes bytes = toBytes(record);
    Bytes file(kConfigFileSize, flag);
    std::ranges::copy(bytes, file.begin() + 1);
    return file;
}

// The file's bytes as a string, so an exported file can be compared with what export printed.
std::string textOf(const fs::path& file) {
    const Bytes bytes = readBytes(file);
    return {bytes.begin(), bytes.end()};
}

// Top-level file names only, sorted so the comparison does not depend on the order the directory
// is iterated in. A leftover temporary file or a new .bad copy changes the listing.
std::vector<fs::path> folderListing(const fs::path& folder) {
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
}

// A record the pages could make, with reserved bytes that nothing reads.
ConfigRecord unusualRecord() {
    // Starts from the factory record and moves reserved bytes, DPI, light and macro fields off
    // their factory values, so an export or import that dropped or reset any of them would not
    // give the same bytes back.
    ConfigRecord record = factoryRecord();
    record.reserved1920 = {1, 2, 3, 4, 5};
    record.reserved1926 = 0xA5;
    record.reserved1954 = 0xFF;
    record.dpiEnabled = {0, 0, 1, 0};
    record.dpiColor[7] = 0x42;
    record.lightMode = 3;
    record.macroSlots[0] = 0x12;
    record.macroSlots[2] = 0x05;
    record.macroSlots[3] = 0x04;
    return record;
}

TEST(ExportImportCommand, ExportThenImportGivesConfigBinBackByteForByte) {
    const test::TempFolder data, elsewhere;
    const Bytes saved = configFile(1, unusualRecord());
    writeBytes(data / "config.bin", saved);

    const fs::path document = elsewhere / "settings.json";
    // Exporting to a file and exporting to stdout must print the same text.
    ASSERT_EQ(run(data, {"export", document.string()}).code, 0);
    const Result toStdout = run(data, {"export"});
    ASSERT_EQ(toStdout.code, 0);
    EXPECT_EQ(toStdout.out, textOf(document));

    // Another record in between, so the import has something to replace.
    writeBytes(data / "config.bin", configFile(1, factoryRecord()));
    // config.bin now holds the factory record, so equal bytes afterwards prove the import rewrote
    // it, flag byte 1 included.
    const Result imported = run(data, {"import", document.string()});
    ASSERT_EQ(imported.code, 0) << imported.err;
    EXPECT_EQ(readBytes(data / "config.bin"), saved);
}

// The captions travel with the buttons: an import shows them as the exporting window saved them.
TEST(ExportImportCommand, TheButtonCaptionsComeBackIntoStrIni) {
    const test::TempFolder data, elsewhere;
    writeBytes(data / "config.bin", configFile(1, factoryRecord()));
    const TextCatalogue english(LanguageId::EN);
    Captions captions = defaultCaptions(english);
    captions.modeA[2] = "Combo Key-Left Ctrl+C";
    captions.modeB[11] = "\xe5\xae\x8f 1";  // a macro name in Chinese
    // ASSERT_FALSE expects SaveCaptions to report nothing.
    ASSERT_FALSE(SaveCaptions(data / "str.ini", english.captionSection(), captions));

    const fs::path document = elsewhere / "settings.json";
    ASSERT_EQ(run(data, {"export", document.string()}).code, 0);
    // str.ini is reset to the defaults before the import, so the final equality shows the captions
    // came from the document.
    ASSERT_FALSE(SaveCaptions(data / "str.ini", english.captionSection(), defaultCaptions(english)));
    const Result imported = run(data, {"import", document.string()});
    ASSERT_EQ(imported.code, 0) << imported.err;
    EXPECT_EQ(LoadInterfaceSettings(data / "str.ini", english.captionSection()).captions, captions);
}

TEST(ExportImportCommand, WithoutConfigBinExportShowsTheFactoryRecordAndImportMakesIt) {
    const test::TempFolder data, elsewhere;
    const Result exported = run(data, {"export"});
    ASSERT_EQ(exported.code, 0) << exported.err;
    const Captions defaults = defaultCaptions(TextCatalogue(LanguageId::EN));
    // With no config.bin, export prints the factory record with the default English captions.
    EXPECT_EQ(exported.out, toDocument(factoryRecord(), &defaults));
    EXPECT_FALSE(fs::exists(data / "config.bin")) << "export only looks";

    writeBytes(elsewhere / "doc.json", Bytes(exported.out.begin(), exported.out.end()));
    ASSERT_EQ(run(data, {"import", (elsewhere / "doc.json").string()}).code, 0);
    // The import creates config.bin with flag byte 1, the same image a save of the factory record
    // gives.
    EXPECT_EQ(readBytes(data / "config.bin"), configFile(1, factoryRecord()));
}

TEST(ExportImportCommand, ARefusedDocumentLeavesConfigBinAndTheFolderAsTheyWere) {
    const std::string good = toDocument(unusualRecord());
    std::string badField = good;
    // The 11 characters are the quoted "Mid Click", which is renamed to an unknown function.
    badField.replace(badField.find("\"Mid Click\""), 11, "\"Mid Klick\"");
    struct Case {
        const char* name;
        std::string document;  // written to the file unless `absent`
        const char* said;      // part of the message
        int code = cli::kExitUsage;
        bool absent = false;
    };
    // A document as an editor that is not UTF-8 aware leaves it: a raw Latin-1 byte in a caption.
    Captions marked;
    marked.modeB[3] = "@caption@";
    std::string rawBytes = toDocument(unusualRecord(), &marked);
    // The 9 characters of the marker become "Caf" plus the lone byte 0xE9, which is not followed
    // by UTF-8 continuation bytes.
    rawBytes.replace(rawBytes.find("@caption@"), 9, "Caf\xE9");
    // Every case except the missing file expects kExitUsage. "far too large" is 2 << 20 = 2097152
    // spaces.
    const Case cases[] = {
        {"a refused field", badField, "buttons.A[2].function: \"Mid Klick\" is no button function"},
        {"a truncated file", good.substr(0, good.size() / 2), "the document ends"},
        {"an empty file", "", "the document ends where a value should start"},
        {"not JSON", "[Skins]\nLan=EN\n", "[0]: invalid literal"},
        {"a caption of raw bytes that are no UTF-8", rawBytes, "captions.B[3]: invalid string: ill-formed UTF-8 byte"},
        {"far too large", std::string(2 << 20, ' '), "far more than a record's document"},
        {"no file", "", "cannot read it: No such file or directory", cli::kExitFailed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh folders for each case, so one case's leftovers cannot hide another's.
        const test::TempFolder data, elsewhere;
        // Flag 0 differs from the flag 1 an import writes, so any write to config.bin would show
        // in the byte comparison.
        writeBytes(data / "config.bin", configFile(0, factoryRecord()));
        const Bytes before = readBytes(data / "config.bin");
        const auto listing = folderListing(data.path());
        const fs::path file = elsewhere / "doc.json";
        if (!c.absent) writeBytes(file, Bytes(c.document.begin(), c.document.end()));

        const Result result = run(data, {"import", file.string()});
        EXPECT_EQ(result.code, c.code);
        EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
        // Each refusal must also tell the user that nothing was changed.
        EXPECT_NE(result.err.find("not changed"), std::string::npos) << result.err;
        EXPECT_EQ(readBytes(data / "config.bin"), before);
        EXPECT_EQ(folderListing(data.path()), listing);
    }
}

// The import replaces the whole record, so a config.bin that cannot be loaded does not stop
// it; its old bytes are kept beside, as every save over such a file keeps them.
TEST(ExportImportCommand, ImportOverAnUnloadableConfigBinKeepsItsBytesBeside) {
    const test::TempFolder data, elsewhere;
    // The file is one byte short of kConfigFileSize, so it cannot be loaded as a config file.
    const Bytes broken(kConfigFileSize - 1, 7);
    writeBytes(data / "config.bin", broken);
    const std::string document = toDocument(unusualRecord());
    writeBytes(elsewhere / "doc.json", Bytes(document.begin(), document.end()));

    const Result result = run(data, {"import", (elsewhere / "doc.json").string()});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(readBytes(data / "config.bin"), configFile(1, unusualRecord()));
    // The unloadable bytes survive unchanged under config.bin.bad, and the error output names that
    // file.
    EXPECT_EQ(readBytes(data / "config.bin.bad"), broken);
    EXPECT_NE(result.err.find("config.bin.bad"), std::string::npos) << result.err;
}

TEST(ExportImportCommand, WrongUsageExitsTwo) {
    const test::TempFolder data;
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"import"}, {"import", "a.json", "b.json"}, {"export", "a.json", "b.json"}}) {
        SCOPED_TRACE(words.size());
        EXPECT_EQ(run(data, words).code, cli::kExitUsage);
    }
    // A usage error must not create config.bin.
    EXPECT_FALSE(fs::exists(data / "config.bin"));
}

}  // namespace
