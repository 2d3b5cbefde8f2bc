// Conversions between the UTF-8 strings the interfaces carry and Windows' UTF-16 strings.
#pragma once

#include <string>
#include <string_view>

namespace tarvik::platform {

std::string toUtf8(std::wstring_view text);
std::wstring toWide(std::string_view text);

}  // namespace tarvik::platform
