// Trimming and locale-independent ASCII case folding.
#include "base/Text.h"

#include <algorithm>
#include <array>

namespace tarvik {

// Only the five bytes of kBlanks count as blank; NUL and every byte of 0x80 and above never do.
bool isBlank(char c) { return kBlanks.find(c) != std::string_view::npos; }

std::string_view trim(std::string_view text) {
    // An empty or all-blank text has no first non-blank byte and gives an empty view, so
    // find_last_not_of below cannot miss. Example: "  ab\t" gives first 2 and last 3, so substr(2,
    // 2) is "ab".
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string_view trimStart(std::string_view text) {
    // For an empty or all-blank text, npos is clamped to the size, which gives an empty view at
    // the end.
    return text.substr(std::min(text.size(), text.find_first_not_of(kBlanks)));
}

// Only A to Z move, by a fixed offset, so the result never depends on the locale and UTF-8 bytes
// pass unchanged.
char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string asciiLowered(std::string_view text) {
    std::string lowered(text);
    std::ranges::transform(lowered, lowered.begin(), asciiLower);
    return lowered;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

int compareIgnoringCase(std::string_view a, std::string_view b) {
    const auto common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        // The bytes are compared as unsigned, so bytes of 0x80 and above sort after all ASCII.
        // Example: "abc" against "ABd" folds to 'c' against 'd' and gives -1.
        const auto x = static_cast<unsigned char>(asciiLower(a[i]));
        const auto y = static_cast<unsigned char>(asciiLower(b[i]));
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    // When the common part is equal, the shorter text comes first: "ab" before "abc".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

namespace {

// The lead bytes of UTF-8 sequences: how long the sequence is and the range its second byte
// may take, which rules out overlong forms, surrogates and code points past U+10FFFF.
struct Utf8Lead {
    unsigned char first, last;
    std::size_t length;
    unsigned char secondLow, secondHigh;
};
constexpr std::array<Utf8Lead, 9> kUtf8Leads{{
    {0x00, 0x7F, 1, 0, 0},
    {0xC2, 0xDF, 2, 0x80, 0xBF},
    {0xE0, 0xE0, 3, 0xA0, 0xBF},
    {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F},
    {0xEE, 0xEF, 3, 0x80, 0xBF},
    {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF},
    {0xF4, 0xF4, 4, 0x80, 0x8F},
}};

}  // namespace

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto row =
            std::ranges::find_if(kUtf8Leads, [&](const Utf8Lead& l) { return lead >= l.first && lead <= l.last; });
        // The length check runs before any continuation byte is read, so a sequence cut off at the
        // end is refused without reading past the text. A lead byte that falls in no row is
        // refused too.
        if (row == kUtf8Leads.end() || text.size() - i < row->length) return false;
        for (std::size_t k = 1; k < row->length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            const bool second = k == 1;
            // Only the second byte has the row's own range; every later byte may be any
            // continuation byte.
            const unsigned char low = second ? row->secondLow : 0x80;
            const unsigned char high = second ? row->secondHigh : 0xBF;
            if (byte < low || byte > high) return false;
        }
        i += row->length;
    }
    return true;
}

}  // namespace tarvik
