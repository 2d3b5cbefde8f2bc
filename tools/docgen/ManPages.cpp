// The two manual pages: the synopsis, commands, options and exit codes come from the tables
// the programs print their help from; the prose only a manual page carries is here.
#include "ManPages.h"

#include "ManPageProse.h"
#include "Roff.h"
#include "cli/CommandTable.h"
#include "session/AppOptions.h"

namespace tarvik::docgen {
namespace {

// Each file is a roff tagged paragraph: the italic term line, then its text. files() appends the
// system's own prose after these, so the three files always come first in the section.
constexpr std::string_view kFiles =
    ".TP\n\\fIconfig.bin\\fR\nThe mouse's settings: buttons of both key modes, DPI stages, report rate, lighting and "
    "the compiled macros. Made from the factory file in share/tarvik on the first run.\n"
    ".TP\n\\fIrecord.ini\\fR\nThe recorded macros, by name.\n"
    ".TP\n\\fIstr.ini\\fR\nThe interface language and the button captions.\n";

// The same FILES body goes into both pages. What follows the three files, the folder paragraph and
// any extra .TP entry, comes from the system's ManPageProse.
std::string files() { return std::string(kFiles) + std::string(manPageProse().dataFolder); }

std::string ctlDescription() {
    // mouseAccess is spliced into the middle of this sentence, so it must be a lowercase clause
    // with no full stop; a comma follows it.
    return "\\fBtarvikctl\\fR works on the same core as the windowed program \\fBtarvik\\fR(1): " +
           std::string(manPageProse().mouseAccess) +
           ", and reads and writes the same data files, so a user without a desktop, or a script, can show, change "
           "and apply every setting.\n";
}

constexpr std::string_view kAppDescription =
    "\\fBtarvik\\fR sets the buttons, DPI stages, report rate, lighting and macros of the wired USB gaming mouse "
    "04D9:A09F, and shows a notification when they are switched on the mouse itself. It keeps running in the "
    "notification area when its window is closed.\n";

// .TH gets section 1, an empty date field, "Tarvik <version>" as the source and "User Commands" as
// the manual title. .nh turns hyphenation off. Only the summary passes through roffEscape; the
// name goes in as it stands.
std::string header(std::string_view name, std::string_view upper, std::string_view version, std::string_view summary) {
    return ".TH " + std::string(upper) + " 1 \"\" \"Tarvik " + std::string(version) + "\" \"User Commands\"\n" +
           ".nh\n" + ".SH NAME\n" + std::string(name) + " \\- " + roffEscape(summary) + '\n';
}

// .nf and .fi keep the synopsis line unfilled, so the formatter does not reflow it.
std::string synopsis(std::string_view line) { return ".SH SYNOPSIS\n.nf\n" + roffTerm(line) + "\n.fi\n"; }

std::string optionEntries(std::span<const OptionRow> rows) {
    std::string out;
    // Each option becomes a tagged paragraph: the term built by optionTerm, then its text split by
    // roffParagraphs.
    for (const auto& row : rows) out += ".TP\n" + roffTerm(optionTerm(row)) + '\n' + roffParagraphs(row.text);
    return out;
}

std::string commandEntries() {
    std::string out = ".SH COMMANDS\n";
    // One entry per commandDocs row in table order, so a command with several forms gets several
    // entries.
    for (const auto& row : cli::commandDocs())
        out += ".TP\n" + roffTerm(cli::commandTerm(row)) + '\n' + roffParagraphs(row.description);
    return out;
}

// The global options, then those of each command under its own heading, as --help lists them.
std::string ctlOptions() {
    std::string out = ".SH OPTIONS\n" + optionEntries(cli::globalOptions());
    std::string_view command;
    // A heading opens whenever the command differs from the previous row's. Rows of one command
    // must therefore be adjacent, or its heading appears twice. Because command starts empty, the
    // first row opens a heading.
    for (const auto& row : cli::commandOptions()) {
        if (row.command != command) {
            command = row.command;
            out += ".SS \"" + std::string(command) + " options\"\n";
        }
        // A one-element span over this row's option lets the global options' formatter serve here
        // too.
        out += optionEntries({&row.option, 1});
    }
    return out;
}

std::string exitStatus() {
    std::string out = ".SH EXIT STATUS\n";
    // The exit code in bold is the term; its meaning is the paragraph.
    for (const auto& row : cli::exitDocs())
        out += ".TP\n\\fB" + std::to_string(row.code) + "\\fR\n" + roffParagraphs(row.meaning);
    return out;
}

}  // namespace

// The sections run NAME, SYNOPSIS, DESCRIPTION, OPTIONS (the shared options, then those only the
// windowed program takes), FILES, SEE ALSO. kAppNotes is escaped; kAppDescription already holds
// roff escapes and goes in raw.
std::string tarvikManPage(std::string_view version) {
    return header("tarvik", "TARVIK", version, kAppSummary) + synopsis(appSynopsis()) + ".SH DESCRIPTION\n" +
           std::string(kAppDescription) + ".PP\n" + roffEscape(kAppNotes) + '\n' + ".SH OPTIONS\n" +
           optionEntries(kSharedOptions) + optionEntries(kAppOnlyOptions) + ".SH FILES\n" + files() +
           ".SH SEE ALSO\n\\fBtarvikctl\\fR(1)\n";
}

// Unlike the tarvik page, this one adds COMMANDS and EXIT STATUS between the description and
// FILES. Each page's SEE ALSO names the other program.
std::string tarvikctlManPage(std::string_view version) {
    return header("tarvikctl", "TARVIKCTL", version, cli::kCtlSummary) + synopsis(cli::ctlSynopsis()) +
           ".SH DESCRIPTION\n" + ctlDescription() + ".PP\n" + roffEscape(cli::kCtlHelpHint) + '\n' + commandEntries() +
           ctlOptions() + exitStatus() + ".SH FILES\n" + files() + ".SH SEE ALSO\n\\fBtarvik\\fR(1)\n";
}

}  // namespace tarvik::docgen
