// UTF-8 <-> UTF-16 through WideCharToMultiByte and MultiByteToWideChar.
#include "base/WideText.h"

#include <windows.h>

namespace tarvik {

std::string toUtf8(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // The first call passes no buffer and gets the byte count it needs. If that count is 0, the
    // call failed and the result is an empty string rather than a second call.
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0) ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), bytes, nullptr, nullptr);
    return out;
}

std::wstring toWide(std::string_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // Uses the same two-call sizing as toUtf8. With flags 0, invalid UTF-8 is not rejected, unlike
    // the MB_ERR_INVALID_CHARS path in nfcOf.
    const int chars = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(chars > 0 ? chars : 0), L'\0');
    if (chars > 0) ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, out.data(), chars);
    return out;
}

}  // namespace tarvik
