// The Run key's value written and removed through the registry functions of advapi32.
#include "platform/win32/RunKeyAutostart.h"

#include <windows.h>

#include <string_view>

#include "base/FileNames.h"
#include "platform/win32/WideText.h"

namespace tarvik::platform {
namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// Task Manager's Startup tab keeps its on/off beside the Run key: the first byte of the value
// is even while the entry may start, odd once the user switched it off there.
constexpr wchar_t kApprovedKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

std::string systemMessage(LSTATUS status) {
    wchar_t* text = nullptr;
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, static_cast<DWORD>(status), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = length ? toUtf8(std::wstring_view(text, length)) : "error " + std::to_string(status);
    if (text) ::LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    return message;
}

// One word as the C runtime splits command lines: 2n backslashes before a quote give n, and
// an escaped quote is \" inside the quotes.
std::string quotedWord(std::string_view word) {
    if (!word.empty() && word.find_first_of(" \t\n\v\"") == std::string_view::npos) return std::string(word);
    std::string out = "\"";
    std::size_t backslashes = 0;
    for (const char c : word) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, '\\');  // before the closing quote
    return out + '"';
}

bool startupApproved(const std::wstring& name) {
    BYTE data[12] = {};
    DWORD size = sizeof data;
    const LSTATUS status =
        ::RegGetValueW(HKEY_CURRENT_USER, kApprovedKey, name.c_str(), RRF_RT_REG_BINARY, nullptr, data, &size);
    return status != ERROR_SUCCESS || size == 0 || (data[0] & 1) == 0;
}

}  // namespace

std::string windowsCommandLine(const LaunchCommand& command) {
    std::string line = quotedWord(utf8Of(command.program));
    for (const std::string& argument : command.arguments) line += ' ' + quotedWord(argument);
    return line;
}

RunKeyAutostart::RunKeyAutostart(std::string valueName) : valueName_(std::move(valueName)) {}

bool RunKeyAutostart::enabled() const {
    const std::wstring name = toWide(valueName_);
    DWORD size = 0;
    // Either string type counts. The size alone is wanted: RegGetValueW refuses REG_EXPAND_SZ
    // without RRF_NOEXPAND, as it would expand the value into the buffer.
    const LSTATUS status = ::RegGetValueW(HKEY_CURRENT_USER, kRunKey, name.c_str(),
                                          RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, nullptr, &size);
    return status == ERROR_SUCCESS && startupApproved(name);
}

std::string RunKeyAutostart::enable(const LaunchCommand& command) {
    const std::wstring name = toWide(valueName_);
    const std::wstring line = toWide(windowsCommandLine(command));
    const LSTATUS status = ::RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, name.c_str(), REG_SZ, line.c_str(),
                                             static_cast<DWORD>((line.size() + 1) * sizeof(wchar_t)));
    if (status != ERROR_SUCCESS) return "could not write " + location() + ": " + systemMessage(status);
    // Switched on here means on: a "disabled" left by Task Manager would keep it from starting.
    ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kApprovedKey, name.c_str());
    return {};
}

std::string RunKeyAutostart::disable() {
    const LSTATUS status = ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, toWide(valueName_).c_str());
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        return "could not remove " + location() + ": " + systemMessage(status);
    return {};
}

std::string RunKeyAutostart::location() const {
    return "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\" + valueName_;
}

}  // namespace tarvik::platform
