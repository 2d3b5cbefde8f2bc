// Win32 error numbers as std::error_code: a table of the generic equivalents, and a category
// that words the rest with FormatMessage.
#include "base/win32/SystemError.h"

#include <windows.h>

#include <array>
#include <string>
#include <utility>

namespace tarvik {
namespace {

// Maps Win32 numbers to generic codes, and several numbers share one code: four Win32 numbers
// become no_such_file_or_directory. A code made generic therefore cannot be traced back to its
// Win32 number, and a number not in the list keeps its own value under the win32 category.
constexpr std::array<std::pair<DWORD, std::errc>, 18> kGeneric{{
    {ERROR_FILE_NOT_FOUND, std::errc::no_such_file_or_directory},
    {ERROR_PATH_NOT_FOUND, std::errc::no_such_file_or_directory},
    {ERROR_BAD_NETPATH, std::errc::no_such_file_or_directory},
    {ERROR_INVALID_DRIVE, std::errc::no_such_file_or_directory},
    {ERROR_ACCESS_DENIED, std::errc::permission_denied},
    {ERROR_FILE_EXISTS, std::errc::file_exists},
    {ERROR_ALREADY_EXISTS, std::errc::file_exists},
    {ERROR_DISK_FULL, std::errc::no_space_on_device},
    {ERROR_HANDLE_DISK_FULL, std::errc::no_space_on_device},
    {ERROR_WRITE_PROTECT, std::errc::read_only_file_system},
    {ERROR_DIRECTORY, std::errc::not_a_directory},
    {ERROR_DIR_NOT_EMPTY, std::errc::directory_not_empty},
    {ERROR_FILENAME_EXCED_RANGE, std::errc::filename_too_long},
    {ERROR_NOT_SAME_DEVICE, std::errc::cross_device_link},
    {ERROR_INVALID_FUNCTION, std::errc::not_supported},
    {ERROR_NOT_SUPPORTED, std::errc::not_supported},
    {ERROR_NOT_ENOUGH_MEMORY, std::errc::not_enough_memory},
    {ERROR_INVALID_PARAMETER, std::errc::invalid_argument},
}};

class Win32Category : public std::error_category {
public:
    const char* name() const noexcept override { return "win32"; }
    // Words the number with FormatMessageW into a fixed 512-character buffer, letting the system
    // choose the language (0), then converts that text to UTF-8 in a 1024-byte buffer.
    std::string message(int code) const override {
        std::array<wchar_t, 512> text{};
        const DWORD length =
            FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           static_cast<DWORD>(code), 0, text.data(), static_cast<DWORD>(text.size()), nullptr);
        // Used when the system has no text for the number, so code 12345 reads "Windows error
        // 12345".
        if (length == 0) return "Windows error " + std::to_string(code);
        std::array<char, 1024> utf8{};
        // The count comes back in bytes, and the loop below trims from the end. "File not
        // found.\r\n" loses "\n", "\r" and "." in turn and becomes "File not found".
        int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(length), utf8.data(),
                                       static_cast<int>(utf8.size()), nullptr, nullptr);
        // The system's text ends in ".\r\n"; the callers add their own punctuation.
        while (size > 0 && (utf8[size - 1] == '\n' || utf8[size - 1] == '\r' || utf8[size - 1] == '.')) --size;
        return std::string(utf8.data(), static_cast<std::size_t>(size));
    }
};

}  // namespace

// Searches the 18 rows in order. A match gives the std::errc form, so callers can compare against
// std::errc values. Otherwise the raw number goes under the win32 category.
std::error_code win32Error(unsigned long code) {
    for (const auto& [win32, generic] : kGeneric)
        if (win32 == code) return std::make_error_code(generic);
    // A function-local static is built once, and its initialisation is thread-safe. Every
    // error_code returned keeps a reference to this one object.
    static const Win32Category category;
    return {static_cast<int>(code), category};
}

// Must run straight after the failing Win32 call, because a later API call on the same thread may
// overwrite the last error.
std::error_code lastWin32Error() { return win32Error(GetLastError()); }

}  // namespace tarvik
