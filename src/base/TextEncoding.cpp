// Byte-order marks and UTF-16 to UTF-8, written out here so both systems decode alike.
#include "base/TextEncoding.h"

#include <cstdint>

namespace tarvik {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// Expects a code point no larger than 0x10FFFF, the most that fromUtf16 can build. Example: U+00E9
// takes the two-byte branch, 0xC0|3 then 0x80|0x29, giving C3 A9.
void appendUtf8(std::string& out, char32_t c) {
    const auto byte = [&](std::uint32_t b) { out += static_cast<char>(b); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

std::optional<std::string> fromUtf16(std::string_view bytes, bool bigEndian, std::string* problem) {
    const auto fail = [&](std::string why) -> std::optional<std::string> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    // Checked before decoding, so unitAt never reads past the end.
    if (bytes.size() % 2 != 0) return fail("it is UTF-16 text cut short (an odd number of bytes)");
    const auto unitAt = [&](std::size_t i) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[i]), second = static_cast<unsigned char>(bytes[i + 1]);
        // In little-endian order the second byte is the high one.
        return bigEndian ? (char32_t{first} << 8) | second : (char32_t{second} << 8) | first;
    };
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t c = unitAt(i);
        // A pair needs four bytes left. Example: D83D then DE00 give 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600. The extra i += 2 and the loop's own step skip both units.
        if (isHighSurrogate(c) && i + 3 < bytes.size() && isLowSurrogate(unitAt(i + 2))) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00);
            i += 2;
        } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
            // i counts from after the two-byte mark, so i + 2 is the unit's offset in the whole
            // input.
            return fail("its UTF-16 text holds a broken character at byte " + std::to_string(i + 2));
        }
        appendUtf8(out, c);
    }
    return out;
}

}  // namespace

std::optional<std::string> textAsUtf8(std::string_view bytes, std::string* problem) {
    // The marks are tested in turn. UTF-8 after its mark is only stripped here, not checked. Empty
    // input gives an empty string.
    if (bytes.starts_with(kUtf8Mark)) return std::string(bytes.substr(kUtf8Mark.size()));
    if (bytes.starts_with(kUtf16LeMark)) return fromUtf16(bytes.substr(kUtf16LeMark.size()), false, problem);
    if (bytes.starts_with(kUtf16BeMark)) return fromUtf16(bytes.substr(kUtf16BeMark.size()), true, problem);
    return std::string(bytes);
}

}  // namespace tarvik
