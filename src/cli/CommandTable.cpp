// The rows of tarvikctl's commands, options and exit codes, and the help written from them.
#include "cli/CommandTable.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "cli/Commands.h"
#include "cli/PlatformTexts.h"
#include "session/HelpLayout.h"

namespace tarvik::cli {
namespace {

// One row per form of a command: name, arguments, summary and description. Several rows share a
// name (set, profile, press), and the help for that name prints all of them in table order. Texts
// that differ by platform come from platformTexts(), so the table is filled in at static
// initialization rather than at compile time. The size, 32, is the exact row count: more
// initializers than that do not compile.
const std::array<CommandDoc, 32> kCommandDocs{{
    {"status", "", "find the mouse, print its connection, scrambling, sensor type, report lengths",
     platformTexts().statusDescription},
    {"apply", "", "write config.bin to the mouse as OK does (pointer settings untouched)",
     "Load config.bin, synchronise the sensor settings and write the whole configuration to the mouse as OK does, "
     "then save config.bin and the captions. The desktop's pointer settings are not touched. It is applied only "
     "when every command reached the mouse: one that was pulled out or failed a transfer is told with how far it "
     "got (exit code 1; the files are saved all the same)."},
    {"listen", "", "print each notice of the mouse until interrupted (Ctrl+C)",
     "Print each notice of the mouse (DPI stage, report rate, key matrix, macro switched on the mouse; mouse found "
     "or lost) as its English text until Ctrl+C. With --simulate, `tarvikctl press` from another terminal makes "
     "the mouse send events."},
    {"show", "", "print config.bin: buttons, DPI stages, report rate, lighting, macros",
     "Print config.bin in readable form: the buttons of both key modes, the DPI stages, the report rate, the "
     "lighting and the macro slots, in the interface language. Creates no file: before the first run it shows the "
     "factory settings."},
    {"macros", "", "list the macros of record.ini with their line counts",
     "List the macros of record.ini in store order with their line counts."},
    {"compile", "", "compile record.ini into the macro slots of config.bin and print them",
     "Compile record.ini into the macro slots of config.bin, save it and print each slot's 128 bytes in hex."},
    {"captions", "", "print the 24 button captions of the interface language from str.ini",
     "Print the 24 button captions of the interface language (str.ini)."},
    {"set", "report-rate 125|250|500|1000", "set the report rate in Hz",
     "Set the report rate, in Hz. Each form of set changes config.bin (and a button's caption in str.ini) by the "
     "rules of the Basic page."},
    {"set", "dpi STAGE [on|off] [DPI] [#RRGGBB]", "switch a DPI stage on or off, set its DPI and color",
     "Switch DPI stage STAGE (1-4) on or off and set its DPI and its color. DPI takes the values of the sensor "
     "type the mouse reports, or of the record's when no mouse answers. The color is '#RRGGBB' in quotes (an "
     "unquoted # starts a comment in the shell) or the six hex digits alone. The last stage on cannot be switched "
     "off."},
    {"set", "button [--mode A|B] N FUNCTION [ARGS...]", "give button N a function of the button list",
     "Give button N (1-7, the buttons with a box on the Basic page) of key mode A (the default) or B a "
     "function, by its list label in any case: \"Left Click\", \"Single Key\" KEY, \"Combo Key\" [MODIFIER] KEY "
     "[KEY] (\"Combo Key\" \"Left Ctrl\" A), \"Fire Key\" KEY [SPEED [COUNT]], Multimedia ITEM, Windows ITEM, "
     "\"DPI Switch\" ACTION, \"Macro Key\" NAME|NUMBER [REPEAT 1-3], or any other label alone. The rules "
     "of the Basic page for the left button and for Shift hold, with their messages; a choice they refuse changes "
     "nothing and exits with code 2."},
    {"set", "key-mode A|B", "choose the key mode the mouse starts in", "Choose the key mode the mouse starts in."},
    {"set", "lighting MODE [PARAMETER] [EFFECT]", "set the lighting mode, its parameter and effect",
     "Set the lighting mode with the parameter and the effect the mode offers, each by its text in the Basic "
     "page's lists (in English or the interface language)."},
    {"default", "buttons", "give every button of both modes its factory function",
     "Give every button of both key modes its factory function and caption, as the Basic page's Default does."},
    {"export", "[FILE]", "write config.bin as a JSON document (to standard output without FILE)",
     "Write the whole record of config.bin as a readable, versioned JSON document to FILE, or to standard output "
     "without FILE. Every field is named; the bytes no field names are kept as hex, so nothing is lost. FILE is "
     "never a file the data folder keeps (config.bin, str.ini, record.ini, active-profile or anything under "
     "profiles), however a link or a path leads there (exit code 2); a device or a pipe is written as it is, and a "
     "write that fails is told (exit code 1)."},
    {"import", "FILE", "read a JSON document back into config.bin",
     "Read a document written by export back into config.bin. Every field is checked against the rules and ranges "
     "first, and its text must be UTF-8; a bad document, or a FILE of more than 1 MiB, is refused with the field's "
     "path and the reason (exit code 2), a FILE that cannot be read is told (exit code 1), and config.bin is left "
     "untouched."},
    {"profile", "list", "list the profiles, the active one marked with *",
     "List the profiles kept in the data folder's \"profiles\" folder, one a line; the active one (the profile "
     "loaded or saved last) is marked with *. A profile is a whole set of settings: the record of config.bin, the "
     "button captions of every language of str.ini and the macros of record.ini."},
    {"profile", "save NAME [--force]", "keep the active settings as profile NAME",
     "Keep config.bin, the captions of str.ini and record.ini as profile NAME, which becomes the active one. A name "
     "is printable text of up to 32 characters without '/' or '\\' and not starting with '.'; names that differ "
     "only in their Unicode form (\"café\" typed either way) are one name. An existing profile is replaced only "
     "with --force. A name that starts with '-' follows \"--\": profile save -- -x."},
    {"profile", "load NAME [--no-apply] [--force]", "make profile NAME the active settings and send it to the mouse",
     "Copy profile NAME into config.bin, str.ini (its captions; the language and skin stay) and record.ini, each "
     "file replaced whole, then write it to the mouse as apply does. When the mouse holds that record from an "
     "apply that finished on this connection of the mouse (not replugged since, the machine not restarted), nothing "
     "is sent (--force sends it anyway); --no-apply only copies the files. A load the mouse did not take whole "
     "(pulled out, a transfer failed) says how far it got and exits with code 1. A profile missing one of its files "
     "is refused as damaged and nothing changes (exit code 1). It waits up to two seconds while another Tarvik "
     "program (the window's Apply) is saving in the data folder, then is refused (exit code 1); exit code 3 when no "
     "mouse answers (the files are loaded)."},
    {"profile", "rename OLD NEW", "rename profile OLD to NEW", "Rename profile OLD to NEW, which must not exist."},
    {"profile", "delete NAME [--force]", "delete profile NAME",
     "Delete profile NAME; the active profile only with --force. The active files stay as they are."},
    {"profile", "export NAME [FILE]", "write profile NAME as a JSON document",
     "Write the record and the captions of profile NAME as the document export writes, to FILE or to standard "
     "output. FILE is never a file the data folder keeps, as for export (exit code 2)."},
    {"profile", "import FILE [NAME] [--force]", "keep a JSON document as a profile",
     "Check a document written by export or profile export and keep it as profile NAME (without NAME, the file's "
     "name without its extension); an existing profile is replaced only with --force, and a FILE of more than 1 "
     "MiB is refused (exit code 2). The macros' names are not in "
     "the document: the profile's record.ini is empty, the compiled macros stay in its record."},
    {"profile", "auto list", "list the rules of automatic switching, the writes of today and the last switches",
     "List the rules of automatic switching: whether it is on, the settle time and the minimum interval, the profile "
     "of other programs (the fallback), each program with its profile (a profile that no longer exists is marked: "
     "such a rule is never applied), how many times switching wrote to the mouse today and the last switches. The "
     "rules are kept in auto-switch.ini in the data folder; a damaged file is told (exit code 1)."},
    {"profile", "auto add APP NAME", "use profile NAME while program APP is in front",
     "While the program APP is in front, the running tarvik uses profile NAME. APP is the id the desktop reports "
     "for the window, matched without regard to letter case: the Wayland app id, or the class of the X11 window's "
     "WM_CLASS (xprop WM_CLASS shows it). A rule for APP that exists takes the new profile. A switch happens only "
     "after the program stayed in front for the settle time (1.5 s), at most once every 10 s, never when the mouse "
     "holds the profile already, and never over changes the window has not applied. NAME must exist (exit code 1)."},
    {"profile", "auto remove APP", "remove the rule of program APP",
     "Remove the rule of program APP (exit code 1 when there is none)."},
    {"profile", "auto fallback NAME|none", "use profile NAME for every program without a rule",
     "Use profile NAME while a program without a rule is in front; none: such programs change nothing."},
    {"profile", "auto on|off", "switch automatic switching on or off",
     "on: the running tarvik (in the tray) follows the program in front and switches the profile by the rules; "
     "off: it leaves the profile as it is."},
    {"autostart", "on|off|status", "start tarvik hidden in the tray at login, or not",
     "on: write the desktop's login entry that starts tarvik hidden in the tray (the window's \"Start with the "
     "desktop\"), with the data folder of --data-dir when one is given; off: remove it; status: tell whether "
     "tarvik starts at login. The entry is tarvik.desktop in $XDG_CONFIG_HOME/autostart (~/.config/autostart) on "
     "Linux, the value Tarvik of the user's Run key on Windows. Off by default."},
    {"press", "dpi|rate|matrix|macro VALUE", platformTexts().pressSummary, platformTexts().pressDescription},
    {"press", "unplug|plug", "pull the simulated mouse of a running `tarvik --simulate` out, or plug it back in",
     "Pull the simulated mouse of a running `tarvik --simulate` (or `tarvikctl --simulate listen`) out, as "
     "unplugging its cable does, or plug it back in. A plug-in is a new connection: the next profile load sends its "
     "settings again."},
    {"emulate", "", "create the mouse as kernel HID devices through /dev/uhid (root)",
     "Create the mouse as kernel HID devices through /dev/uhid (needs root and the uhid module), driven by the same "
     "firmware as --simulate. tarvik and tarvikctl without --simulate then find it through /dev/hidraw and udev.\n"
     "`tarvikctl press` sends event reports; kill -USR1 unplugs, kill -USR2 plugs back in; Ctrl+C or SIGTERM removes "
     "the devices. --wire-log FILE records what the firmware sees, and the settings it holds when it ends (a STATE "
     "line)."},
    {"help", "[COMMAND]", "print this help, or the help of COMMAND", "Print this help, or the help of COMMAND."},
}};

// Each row is a command, the form word it belongs to ("" for every form of the command) and the
// option. parseCommandLine looks these up through parsedCommandOptions to know which arguments
// stay with the command and whether they take the next word as their value. A non-empty form word
// restricts the option to that form, so "--mode" is refused unless the first word after "set" is
// "button", compared without regard to case. Rows of one command must stay adjacent, because
// usageText groups them by runs.
const std::array<CommandOption, 7> kCommandOptions{{
    {"set", "", {"--apply", "", "write the changed record to the mouse in the same run"}},
    {"set", "button", {"--mode", "A|B", "set button: the key mode whose button changes (default A)"}},
    {"default", "", {"--apply", "", "write the restored buttons to the mouse in the same run"}},
    {"profile",
     "",
     {"--force", "",
      "save, import: replace a profile of that name; load: send it even when the mouse holds it already; delete: "
      "delete the active profile too"}},
    {"profile", "load", {"--no-apply", "", "only copy the profile into the active files"}},
    {"emulate", "", {"--sensor", "SENSOR", "sensor type 0-3 (default 0)"}},
    {"emulate",
     "",
     {"--layout", "split|composite",
      "split: the command and event collections as two devices (default); composite: a boot mouse, a keyboard "
      "interface that shares its node with the event collection, and the command collection"}},
}};

// One row per exit code, in the order the help lists them. The text for the unopenable mouse is
// the platform's own.
const std::array<ExitDoc, 5> kExitDocs{{
    {kExitOk, "done"},
    {kExitFailed,
     "failed: a file could not be loaded or saved, the mouse did not take every command of an apply (the message "
     "says how far it got), a profile is missing or exists already, or another Tarvik program kept saving in the "
     "data folder for two seconds while a command would write there"},
    {kExitUsage,
     "wrong usage, a setting, document or profile name the rules refuse, or an export onto a file the data folder "
     "keeps"},
    {kExitNoMouse, "no mouse: none is connected, or it did not answer"},
    {kExitMouseNotOpenable, platformTexts().mouseNotOpenableDoc},
}};

// The rows of the commands this system has.
template <typename Row, std::size_t size>
std::vector<Row> ofThisSystem(const std::array<Row, size>& rows, std::string_view Row::*command) {
    // Keeps the rows whose command differs from the one this platform lacks. The member pointer
    // lets one filter serve both CommandDoc::name and CommandOption::command.
    std::vector<Row> kept;
    std::ranges::copy_if(rows, std::back_inserter(kept),
                         [&](const Row& row) { return row.*command != platformTexts().absentCommand; });
    return kept;
}

}  // namespace

std::span<const CommandDoc> commandDocs() {
    // Filtered once, on the first call, into a function-local static. The span returned points
    // into that vector and stays valid for the rest of the program.
    static const std::vector<CommandDoc> rows = ofThisSystem(kCommandDocs, &CommandDoc::name);
    return rows;
}
// Unfiltered: parsing knows the options of every command in the table, including one this system
// leaves out of the help.
std::span<const CommandOption> parsedCommandOptions() { return kCommandOptions; }
std::span<const CommandOption> commandOptions() {
    static const std::vector<CommandOption> rows = ofThisSystem(kCommandOptions, &CommandOption::command);
    return rows;
}
// Exit codes do not depend on the platform, so the table is returned whole.
std::span<const ExitDoc> exitDocs() { return kExitDocs; }

// The global options come from the same list that the windowed program parses.
std::string ctlSynopsis() { return "tarvikctl " + synopsisOptions(globalOptions()) + " COMMAND [ARGS]"; }

// "profile" with "save NAME [--force]" gives "profile save NAME [--force]". A row without
// arguments, such as "status", gives its name alone.
std::string commandTerm(const CommandDoc& row) {
    return row.arguments.empty() ? std::string(row.name) : std::string(row.name) + ' ' + std::string(row.arguments);
}

// Gathers every option of the command across all its forms, each laid out by termLine. The result
// is empty when the command has none.
std::string commandOptionList(std::string_view command) {
    std::string text;
    for (const auto& row : commandOptions()) {
        if (row.command != command) continue;
        text += termLine(optionTerm(row.option), row.option.text);
    }
    return text;
}

std::string usageText() {
    // The order is: synopsis, summary, the commands, the global options, then one section for each
    // command that has its own options.
    std::string text = "usage: " + ctlSynopsis() + '\n' + wrapText(kCtlSummary, 0) + "commands:\n";
    for (const auto& row : commandDocs()) text += termLine(commandTerm(row), row.summary);
    text += "options:\n" + optionList(globalOptions());
    // `command` starts empty, so the first row always opens a section. Each later section opens
    // only when the command changes: the table's order gives sections for set, default, profile
    // and emulate, and a command whose rows were split apart would get its section twice.
    std::string_view command;
    for (const auto& row : commandOptions()) {
        if (row.command == command) continue;
        command = row.command;
        text += std::string(command) + " options:\n" + commandOptionList(command);
    }
    // The closing hint is wrapped the same way as the summary above it.
    return text + wrapText(kCtlHelpHint, 0);
}

std::string commandHelp(std::string_view command) {
    std::string text;
    for (const auto& row : commandDocs()) {
        // The name match is exact, so "help profile" prints all twelve profile forms, each with
        // its description indented by four.
        if (row.name != command) continue;
        text += "tarvikctl " + commandTerm(row) + '\n' + wrapText(row.description, 4);
    }
    // Options are added only when some row matched. An unknown command returns "", and the caller
    // decides what to say.
    if (const std::string options = commandOptionList(command); !text.empty() && !options.empty())
        text += "options:\n" + options;
    return text;
}

}  // namespace tarvik::cli
