// Unicode's composed form (NFC) of names, on each system's own normalizer: text that looks
// the same becomes the same bytes; text that is not UTF-8 is told, never guessed at.
#include <gtest/gtest.h>

#include "base/Normalization.h"

namespace tarvik {
namespace {

TEST(Normalization, TextThatLooksTheSameBecomesTheSameBytes) {
    struct Case {
        const char* what;
        std::string text;
        std::optional<std::string> composed;
    };
    const Case cases[] = {
        {"composed already", "caf\xc3\xa9", "caf\xc3\xa9"},
        {"e and a combining acute", "cafe\xcc\x81", "caf\xc3\xa9"},
        {"Hangul letters to one syllable", "\xe1\x84\x92\xe1\x85\xa1\xe1\x86\xab", "\xed\x95\x9c"},
        {"ASCII", "game 2", "game 2"},
        {"empty", "", ""},
        {"a stray continuation byte", "caf\xa9", std::nullopt},
        {"an overlong '/'",
         "a\xc0\xaf"
         "b",
         std::nullopt},
        {"a NUL", std::string("a\0b", 3), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(nfcOf(c.text), c.composed);
    }
}

}  // namespace
}  // namespace tarvik
