// Text in Unicode's composed normal form (NFC): "café" typed as one "é" or as "e" and a
// combining accent becomes the same bytes, so names that look the same compare the same.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// `utf8` in NFC; nothing when it is not valid UTF-8 text (or holds a NUL).
std::optional<std::string> nfcOf(std::string_view utf8);

}  // namespace tarvik
