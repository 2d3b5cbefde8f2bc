// Conversions between the UTF-8 strings the program carries and Windows' UTF-16 strings; only
// the Windows build has their bodies (base/win32/WideText.cpp).
#pragma once

#include <string>
#include <string_view>

namespace tarvik {

std::string toUtf8(std::wstring_view text);
std::wstring toWide(std::string_view text);

}  // namespace tarvik
