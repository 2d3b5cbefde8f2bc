// NFC through NormalizeString, on the UTF-16 form of the text.
#include "base/Normalization.h"

#include <windows.h>

#include <climits>

#include "base/Text.h"

namespace tarvik {
namespace {

std::optional<std::wstring> wideOf(std::string_view utf8) {
    if (utf8.empty()) return std::wstring();
    if (utf8.size() > INT_MAX) return std::nullopt;
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string utf8Of(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

}  // namespace

std::optional<std::string> nfcOf(std::string_view utf8) {
    // Checked here: a lenient decoder would read an overlong "\xC0\xAF" as '/'.
    if (!isValidUtf8(utf8) || utf8.find('\0') != std::string_view::npos) return std::nullopt;
    const auto wide = wideOf(utf8);
    if (!wide) return std::nullopt;
    if (wide->empty()) return std::string();
    const int size = static_cast<int>(wide->size());
    // The first call tells an estimate of the length; a longer result says so and is tried again.
    int length = NormalizeString(NormalizationC, wide->data(), size, nullptr, 0);
    for (int attempt = 0; attempt < 4 && length > 0; ++attempt) {
        std::wstring composed(static_cast<std::size_t>(length), L'\0');
        const int written = NormalizeString(NormalizationC, wide->data(), size, composed.data(), length);
        if (written > 0) {
            composed.resize(static_cast<std::size_t>(written));
            return utf8Of(composed);
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return std::nullopt;
        length = -written;
    }
    return std::nullopt;
}

}  // namespace tarvik
