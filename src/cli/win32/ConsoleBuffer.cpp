// UTF-8 held until whole characters, converted to UTF-16 and written with WriteConsoleW.
#include "cli/win32/ConsoleBuffer.h"

#include "base/WideText.h"

namespace tarvik::cli {
namespace {

// Text is written once this much is held, or at a line's end.
constexpr std::size_t kHeldLimit = 4096;

// How many bytes of `text` end in whole UTF-8 characters: a lead byte near the end whose
// continuation bytes have not come yet starts the part that waits.
std::size_t wholeCharacters(const std::string& text) {
    const std::size_t size = text.size();
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(text[size - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? size - back : size;
    }
    return size;
}

}  // namespace

bool ConsoleBuffer::isConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0;
}

bool ConsoleBuffer::writeHeld() {
    const std::size_t whole = wholeCharacters(held_);
    const std::wstring wide = toWide(std::string_view(held_).substr(0, whole));
    held_.erase(0, whole);
    for (std::size_t done = 0; done < wide.size();) {
        DWORD written = 0;
        if (!::WriteConsoleW(console_, wide.data() + done, static_cast<DWORD>(wide.size() - done), &written, nullptr) ||
            written == 0)
            return false;
        done += written;
    }
    return true;
}

ConsoleBuffer::int_type ConsoleBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return sync() == 0 ? traits_type::not_eof(c) : c;
    held_ += traits_type::to_char_type(c);
    if (c == '\n' || held_.size() >= kHeldLimit) return writeHeld() ? c : traits_type::eof();
    return c;
}

std::streamsize ConsoleBuffer::xsputn(const char* text, std::streamsize size) {
    held_.append(text, static_cast<std::size_t>(size));
    if (held_.size() >= kHeldLimit || held_.find('\n') != std::string::npos) return writeHeld() ? size : 0;
    return size;
}

int ConsoleBuffer::sync() { return writeHeld() ? 0 : -1; }

}  // namespace tarvik::cli
