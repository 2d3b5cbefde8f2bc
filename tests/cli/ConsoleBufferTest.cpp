// tarvikctl's text in a Windows console: Chinese captions written as UTF-8, even with a
// character cut between two writes, reach the console as their own characters.
#include "cli/win32/ConsoleBuffer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

namespace tarvik::cli {
namespace {

// A console screen buffer of this process's console, made when it has none (wine's is headless).
HANDLE screenBuffer() {
    const auto make = [] {
        return ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           CONSOLE_TEXTMODE_BUFFER, nullptr);
    };
    HANDLE screen = make();
    if (screen == INVALID_HANDLE_VALUE && ::AllocConsole()) screen = make();
    return screen;
}

std::wstring lineAt(HANDLE screen, SHORT row, DWORD length) {
    std::wstring text(length, L'\0');
    DWORD read = 0;
    ::ReadConsoleOutputCharacterW(screen, text.data(), length, COORD{0, row}, &read);
    text.resize(read);
    return text;
}

TEST(ConsoleBuffer, ChineseCaptionsReachTheConsoleAsTheirCharacters) {
    const HANDLE screen = screenBuffer();
    if (screen == INVALID_HANDLE_VALUE) {
        if (std::getenv("TARVIK_REQUIRE_CONSOLE")) FAIL() << "no console, although the run asks for one";
        GTEST_SKIP() << "no console here (wine gives one only on a terminal)";
    }
    ASSERT_TRUE(ConsoleBuffer::isConsole(screen));
    ConsoleBuffer buffer(screen);
    std::ostream out(&buffer);
    // "按键1=左键" with its last character "键" (E9 94 AE) cut between two writes.
    out << "\xE6\x8C\x89\xE9\x94\xAE"
        << "1=\xE5\xB7\xA6\xE9\x94";
    out << "\xAE\n" << std::flush;
    out << "Jos\xC3\xA9" << std::flush;
    EXPECT_TRUE(out.good());
    EXPECT_EQ(lineAt(screen, 0, 6), L"\u6309\u952e1=\u5de6\u952e");
    EXPECT_EQ(lineAt(screen, 1, 4), L"Jos\u00e9");
    ::CloseHandle(screen);
}

}  // namespace
}  // namespace tarvik::cli
