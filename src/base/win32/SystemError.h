// Win32 error numbers as std::error_code: the common ones as their generic errno codes, so
// callers compare and word them as on Linux; the rest with Windows's own message.
#pragma once

#include <system_error>

namespace tarvik {

// `code` is a GetLastError() value.
std::error_code win32Error(unsigned long code);
// The calling thread's last Win32 error.
std::error_code lastWin32Error();

}  // namespace tarvik
