// tarvikctl's command line: options before or after the command, and errors that say what to do.
#include <gtest/gtest.h>

#include "cli/CliOptions.h"
#include "cli/Commands.h"

using tarvik::cli::parseCommandLine;

using tarvik::cli::CommandFlag;

// Each line must parse whatever place its options take; the command, its words and its own flags
// come out the same wherever the program's options stand.
TEST(CliOptions, AcceptsOptionsAnywhere) {
    struct Case {
        // The line as given to the parser, without the program name.
        std::vector<std::string> args;
        // No value when --simulate is absent; a bare --simulate gives 0 and --simulate=N gives N,
        // as the second and third cases show.
        std::optional<int> sensor;
        std::string dataDir, wireLog, command;
        std::vector<std::string> words;
        // Option and value pairs in the order given; a flag without a value, such as --apply,
        // carries an empty string.
        std::vector<CommandFlag> flags;
    };
    const Case cases[] = {
        {{"status"}, std::nullopt, "", "", "status", {}, {}},
        {{"--simulate", "apply"}, 0, "", "", "apply", {}, {}},
        {{"apply", "--simulate=2", "--data-dir", "D", "--wire-log", "W"}, 2, "D", "W", "apply", {}, {}},
        {{"--data-dir=D", "press", "dpi", "3"}, std::nullopt, "D", "", "press", {"dpi", "3"}, {}},
        // set's own options go apart with their values; the key named "-" is a word.
        {{"set", "button", "--mode", "B", "3", "Combo Key", "Left Ctrl", "-", "--simulate", "--apply"},
         0,
         "",
         "",
         "set",
         {"button", "3", "Combo Key", "Left Ctrl", "-"},
         {{"--mode", "B"}, {"--apply", ""}}},
        {{"--simulate=1", "set", "dpi", "2", "1600", "#00ff00", "--apply"},
         1,
         "",
         "",
         "set",
         {"dpi", "2", "1600", "#00ff00"},
         {{"--apply", ""}}},
        {{"emulate", "--sensor", "2", "--layout", "composite", "--simulate"},
         0,
         "",
         "",
         "emulate",
         {},
         {{"--sensor", "2"}, {"--layout", "composite"}}},
        // After "--" nothing is an option, the program's own ones neither.
        {{"profile", "--force", "delete", "--", "--force", "--simulate", "-x"},
         std::nullopt,
         "",
         "",
         "profile",
         {"delete", "--force", "--simulate", "-x"},
         {{"--force", ""}}},
        {{"--", "status"}, std::nullopt, "", "", "status", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        auto result = parseCommandLine(c.args);
        ASSERT_TRUE(result.options) << result.error;
        EXPECT_EQ(result.options->simulateSensor, c.sensor);
        // value_or("") lets a missing folder or log match the empty string that the cases without
        // these options expect.
        EXPECT_EQ(result.options->dataDir.value_or("").string(), c.dataDir);
        EXPECT_EQ(result.options->wireLog.value_or("").string(), c.wireLog);
        EXPECT_EQ(result.options->command, c.command);
        EXPECT_EQ(result.options->words, c.words);
        // A set flag such as --mode keeps its value, B in the fifth case, out of the words list.
        EXPECT_EQ(result.options->flags, c.flags);
    }
}

// Each line is refused with a message: a sensor outside the accepted values or not a number, an
// option without its value or with an empty one, an unknown option, an option the command does not
// take, a lone "-" before the command, and an option that only another form of set or profile
// takes.
TEST(CliOptions, RejectsBadOptionsWithAHint) {
    const std::vector<std::vector<std::string>> bad = {{"--simulate=4", "status"},
                                                       {"--simulate=x"},
                                                       {"--data-dir"},
                                                       {"--wire-log="},
                                                       {"--bogus", "status"},
                                                       {"status", "--apply"},
                                                       {"-", "status"},
                                                       // An option of another form of the command.
                                                       {"set", "dpi", "2", "--mode", "B"},
                                                       {"profile", "save", "x", "--no-apply"}};
    for (const auto& args : bad) {
        // Only the first word is traced, so the two cases that begin with "--simulate" look alike
        // in a failure.
        SCOPED_TRACE(args.front());
        auto result = parseCommandLine(args);
        EXPECT_FALSE(result.options);
        EXPECT_FALSE(result.error.empty());
    }
}

// These lines parse, so command names and press values are checked only when the command runs, and
// each is refused there with the usage code.
TEST(CliOptions, UnknownCommandsAndBadPressWordsAreUsageErrors) {
    const std::vector<std::vector<std::string>> cases = {{"frobnicate"},        {"press"},
                                                         {"press", "dpi"},      {"press", "volume", "3"},
                                                         {"press", "dpi", "x"}, {"press", "dpi", "256"}};
    for (const auto& args : cases) {
        SCOPED_TRACE(args.back());
        auto parsed = parseCommandLine(args);
        ASSERT_TRUE(parsed.options);
        std::ostringstream out, err;
        // With the default seams no hooks are set up, so the usage code comes from the words
        // alone.
        EXPECT_EQ(tarvik::cli::runCommand(*parsed.options, out, err), tarvik::cli::kExitUsage);
        EXPECT_FALSE(err.str().empty());
    }
}
