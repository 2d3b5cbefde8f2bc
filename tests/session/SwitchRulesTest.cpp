// The rules file: what it keeps across a save, the program ids it refuses, and a damaged or
// oversized file that is reported and kept, never lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "session/SwitchRules.h"
#include "settings/TempFolder.h"

namespace {

using namespace tarvik;
namespace fs = std::filesystem;

using tarvik::test::readAll;

// Writes the bytes exactly as given: binary mode stops newline translation, and the temporary
// stream closes at the end of the statement, so the file is complete before anything reads it.
void writeAll(const fs::path& file, std::string_view bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// Builds a full set of rules through editSwitchRules and reads them back from disk, so every field
// below has gone through one save and one read.
TEST(SwitchRulesTest, ASavedFileReadsBackTheSame) {
    test::TempFolder folder;
    const DataPaths paths = dataPathsIn(folder.path());
    // editSwitchRules hands the lambda the rules to change and saves what it leaves; an empty
    // returned string means the save succeeded.
    const std::string error = editSwitchRules(paths, [](SwitchRules& rules) {
        rules.on = true;
        setRule(rules, "Steam", "game");
        setRule(rules, "org.gnome.Nautilus", "café");
        rules.fallback = "work";
        rules.settleMs = 2000;
        countSwitch(rules, "2026-12-12", "a");
        countSwitch(rules, "2026-12-13", "b");
        // A switch text that itself holds " = " must come back whole, so the save cannot split it
        // at the equals sign.
        countSwitch(rules, "2026-12-13", "c = d");
    });
    ASSERT_EQ(error, "");
    const SwitchRulesRead read = readSwitchRules(paths);
    EXPECT_EQ(read.problem, "");
    EXPECT_TRUE(read.rules.on);
    EXPECT_EQ(read.rules.rules, (std::vector<SwitchRule>{{"Steam", "game"}, {"org.gnome.Nautilus", "café"}}));
    EXPECT_EQ(read.rules.fallback, "work");
    EXPECT_EQ(read.rules.settleMs, 2000u);
    // intervalMs was never set in the edit, so it reads back as the default.
    EXPECT_EQ(read.rules.intervalMs, kDefaultIntervalMs);
    // The last two countSwitch calls share one day, so that day shows two writes.
    EXPECT_EQ(writesOn(read.rules, "2026-12-13"), 2);
    EXPECT_EQ(read.rules.switches, (std::vector<std::string>{"a", "b", "c = d"}));
}

TEST(SwitchRulesTest, ProgramsMatchWithoutRegardToCaseAndOneRuleEach) {
    SwitchRules rules;
    setRule(rules, "Steam", "game");
    setRule(rules, "STEAM", "other");  // the same program: its rule changes
    rules.fallback = "work";
    EXPECT_EQ(rules.rules.size(), 1u);
    EXPECT_EQ(profileFor(rules, "steam"), "other");
    // A longer name that merely begins with "steam" matches no rule and gets the fallback, so
    // matching is by the whole name.
    EXPECT_EQ(profileFor(rules, "steamwebhelper"), "work");
    EXPECT_TRUE(removeRule(rules, "sTeAm"));
    // The rule is already gone, so this second removal finds nothing and returns false.
    EXPECT_FALSE(removeRule(rules, "steam"));
    EXPECT_EQ(profileFor(rules, "steam"), "work");
}

TEST(SwitchRulesTest, IdsThatCannotBeAKeyAreRefused) {
    // Each pair is an id and whether it should be accepted; the last two cases show that 255
    // characters is the longest id accepted.
    const std::vector<std::pair<std::string, bool>> cases{
        {"firefox", true},
        {"org.kde.dolphin", true},
        {"steam_app_730", true},
        {"", false},
        {" firefox", false},
        {"fire=fox", false},
        {"[Rules]", false},
        {";x", false},
        {"a\nb", false},
        {"\xff\xfe", false},
        {std::string(256, 'a'), false},
        {std::string(255, 'a'), true},
    };
    for (const auto& [app, fine] : cases) {
        SCOPED_TRACE(app);
        // An accepted id makes appIdProblem return a false value, so negating it gives true
        // exactly when the id is fine.
        EXPECT_EQ(!appIdProblem(app), fine);
    }
}

TEST(SwitchRulesTest, AHandEditedFileIsReadWithinBounds) {
    // An out-of-range SettleMs is clamped to 60000 and a negative IntervalMs falls back to the
    // default. The second Firefox key differs only in case, so it is dropped and the first is
    // kept. "bad id" is refused as a key.
    const SwitchRules rules = parseSwitchRules(
        "[Switching]\nOn=1\nSettleMs=99999999\nIntervalMs=-5\n[Rules]\nfirefox=work\nFirefox=game\nbad id=\n");
    EXPECT_EQ(rules.settleMs, 60000u);
    EXPECT_EQ(rules.intervalMs, kDefaultIntervalMs);
    EXPECT_EQ(rules.rules, (std::vector<SwitchRule>{{"firefox", "work"}}));
}

TEST(SwitchRulesTest, ADamagedFileIsReportedAndKeptWhenTheRulesAreSetAgain) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"not UTF-8", "[Rules]\nsteam=\xff\xfe\n"},
        {"oversized", std::string(kSwitchRulesMaxBytes + 1, 'x')},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        test::TempFolder folder;
        const DataPaths paths = dataPathsIn(folder.path());
        // The file is placed directly in the data folder under the name that readSwitchRules
        // reads.
        const fs::path file = folder / "auto-switch.ini";
        writeAll(file, bytes);
        const SwitchRulesRead read = readSwitchRules(paths);
        EXPECT_TRUE(read.damaged);
        EXPECT_NE(read.problem.find("auto-switch.ini"), std::string::npos);
        // A damaged file gives default rules, so switching stays off.
        EXPECT_FALSE(read.rules.on);
        std::string kept;
        // The third argument receives the path where the damaged bytes were kept; the edit still
        // succeeds on top of default rules.
        EXPECT_EQ(editSwitchRules(
                      paths, [](SwitchRules& rules) { setRule(rules, "steam", "game"); }, &kept),
                  "");
        // The kept copy matches the damaged file byte for byte.
        EXPECT_EQ(readAll(kept), bytes);
        // The new file holds only the rule just set and nothing from the damaged one.
        EXPECT_EQ(readSwitchRules(paths).rules.rules, (std::vector<SwitchRule>{{"steam", "game"}}));
    }
}

TEST(SwitchRulesTest, TheRecordKeepsOnlyTheLastDaysAndSwitches) {
    SwitchRules rules;
    for (int day = 1; day <= 40; ++day) countSwitch(rules, "day" + std::to_string(day), std::to_string(day));
    EXPECT_EQ(rules.writes.size(), kKeptWriteDays);
    EXPECT_EQ(rules.writes.back().day, "day40");
    EXPECT_EQ(rules.switches.size(), kKeptSwitches);
    // Switches "1" to "40" were counted in order, and the oldest one kept is "31", so 40 - 31 + 1
    // = 10 switches remain.
    EXPECT_EQ(rules.switches.front(), "31");
}

}  // namespace
