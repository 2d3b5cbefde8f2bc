// Files as Windows tools save them: UTF-8 with or without a byte-order mark, UTF-16 LE and BE
// with one, and the UTF-16 that is cut short or broken.
#include "base/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvik {
namespace {

TEST(TextEncoding, EveryUnicodeFormComesOutAsTheSameUtf8) {
    // "{"张三": 😀}": CJK letters and a character beyond the 16-bit plane (a surrogate pair).
    const std::string utf8 = "{\"\xE5\xBC\xA0\xE4\xB8\x89\": \xF0\x9F\x98\x80}";
    struct Case {
        const char* form;
        std::string bytes;
    };
    const Case cases[] = {
        {"UTF-8", utf8},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + utf8},
        {"UTF-16 LE", std::string("\xFF\xFE{\0\"\0\x20\x5F\x09\x4E\"\0:\0 \0\x3D\xD8\x00\xDE}\0", 22)},
        {"UTF-16 BE", std::string("\xFE\xFF\0{\0\"\x5F\x20\x4E\x09\0\"\0:\0 \xD8\x3D\xDE\x00\0}", 22)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        std::string problem;
        EXPECT_EQ(textAsUtf8(c.bytes, &problem), utf8) << problem;
    }
    EXPECT_EQ(textAsUtf8("\xFF\xFE"), "");  // a mark alone is an empty text
}

TEST(TextEncoding, BrokenUtf16IsRefusedWithWhereItBreaks) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* problem;
    };
    const Case cases[] = {
        {"odd length", std::string("\xFF\xFE{\0}", 5), "cut short"},
        {"high surrogate at the end", std::string("\xFF\xFE{\0\x3D\xD8", 6), "byte 4"},
        {"high surrogate before a letter", std::string("\xFF\xFE\x3D\xD8{\0", 6), "byte 2"},
        {"low surrogate alone", std::string("\xFE\xFF\0{\xDE\x00", 6), "byte 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string problem;
        EXPECT_EQ(textAsUtf8(c.bytes, &problem), std::nullopt);
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

}  // namespace
}  // namespace tarvik
