// NFC through GLib's g_utf8_normalize, on text checked to be UTF-8 first.
#include "base/Normalization.h"

#include <glib.h>

#include "base/Text.h"

namespace tarvik {

std::optional<std::string> nfcOf(std::string_view utf8) {
    // Checked here: a lenient decoder would read an overlong "\xC0\xAF" as '/'.
    if (!isValidUtf8(utf8) || utf8.find('\0') != std::string_view::npos) return std::nullopt;
    gchar* composed = g_utf8_normalize(utf8.data(), static_cast<gssize>(utf8.size()), G_NORMALIZE_NFC);
    if (!composed) return std::nullopt;
    std::string result(composed);
    g_free(composed);
    return result;
}

}  // namespace tarvik
