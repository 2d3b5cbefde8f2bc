// A stream buffer that shows UTF-8 text in a Windows console through WriteConsoleW, so every
// letter reads right whatever the console's code page (936, 437, 1252 ...).
#pragma once

#include <windows.h>

#include <streambuf>
#include <string>

namespace tarvik::cli {

class ConsoleBuffer : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console) : console_(console) {}
    // True when `handle` is a console; a file or a pipe gets the UTF-8 bytes as they are.
    static bool isConsole(HANDLE handle);

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize size) override;
    int sync() override;

private:
    // Writes every whole character held; a character cut at the end waits for its other bytes.
    bool writeHeld();

    HANDLE console_;
    std::string held_;
};

}  // namespace tarvik::cli
