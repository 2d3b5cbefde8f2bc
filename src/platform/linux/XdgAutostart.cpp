// The autostart entry as a desktop entry file, written old-or-new with the safe-file helpers.
#include "platform/linux/XdgAutostart.h"

#include <cerrno>
#include <string_view>
#include <system_error>

#include "base/ProfileFile.h"
#include "base/SafeFile.h"

namespace tarvik::platform {
namespace {

constexpr std::string_view kEntryName = "tarvik.desktop";
constexpr std::string_view kSection = "Desktop Entry";
// Characters that make the desktop entry rules ask for a quoted word.
constexpr std::string_view kReserved = " \t\"'\\><~|&;$*?#()`";
// Inside double quotes these four take a backslash before them.
constexpr std::string_view kEscapedInQuotes = "\"`$\\";

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// Values of desktop entries are strings whose own escapes turn "\\" into one backslash.
std::string escapeBackslashes(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\') out += '\\';
        out += c;
    }
    return out;
}

std::string reason(std::error_code error) { return error.message(); }

}  // namespace

std::string execWord(const std::string& word) {
    const bool quote = word.empty() || word.find_first_of(kReserved) != std::string::npos;
    std::string arg;
    if (quote) arg += '"';
    for (const char c : word) {
        if (quote && kEscapedInQuotes.find(c) != std::string_view::npos) arg += '\\';
        if (c == '%') arg += '%';  // a lone % would start a field code
        arg += c;
    }
    if (quote) arg += '"';
    return escapeBackslashes(arg);
}

std::string autostartEntryText(const LaunchCommand& command) {
    std::string exec = execWord(command.program.string());
    for (const std::string& argument : command.arguments) exec += ' ' + execWord(argument);
    for (const char c : exec)
        if (isControl(static_cast<unsigned char>(c))) return {};
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Tarvik\n"
           "Comment=Tarvik in the tray, for the notices of the switches made on the mouse\n"
           "Exec=" +
           exec +
           "\n"
           "Icon=tarvik\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

XdgAutostart::XdgAutostart(std::filesystem::path folder) : folder_(std::move(folder)), entry_(folder_ / kEntryName) {}

bool XdgAutostart::enabled() const {
    // A login entry is a few lines; anything larger is not one this program wrote.
    constexpr std::uintmax_t kLargestEntry = 64 * 1024;
    std::string text;
    if (readWholeFile(entry_, text, kLargestEntry)) return false;
    const ProfileDocument entry = ProfileDocument::parse(text);
    // The two ways desktops' own settings switch an entry off without removing it.
    return entry.value(kSection, "Hidden") != "true" && entry.value(kSection, "X-GNOME-Autostart-enabled") != "false";
}

std::string XdgAutostart::enable(const LaunchCommand& command) {
    const std::string text = autostartEntryText(command);
    if (text.empty())
        return "a path of the command (" + command.program.string() +
               " or its arguments) holds a line break or a control character, which " + entry_.string() +
               " cannot hold: use folders whose names have none";
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (!error) error = writeFileAtomically(entry_, text);
    if (error) return "could not write " + entry_.string() + ": " + reason(error);
    return {};
}

std::string XdgAutostart::disable() {
    std::error_code error;
    std::filesystem::remove(entry_, error);
    if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)
        return "could not remove " + entry_.string() + ": " + reason(error);
    return {};
}

}  // namespace tarvik::platform
