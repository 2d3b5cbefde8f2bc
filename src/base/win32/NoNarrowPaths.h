// Included first in every file of the Windows build: a path made from a narrow string does not
// compile there. libstdc++ for Windows reads such a string in the C library's code page, so
// every non-ASCII name would be spoilt; pathFromUtf8 (base/FileNames.h) is the one way in.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Deleted specialisations of path's converting members: an explicit path(text), a text handed
// where a path is taken, `folder / text`, `path /= text` and `path += text` all stop with "use of
// deleted function". String literals (char arrays) stay allowed: the program's own names are ASCII.
template <>
std::filesystem::path::path<std::string, std::filesystem::path>(const std::string&, format) = delete;
template <>
std::filesystem::path::path<std::string_view, std::filesystem::path>(const std::string_view&, format) = delete;
template <>
std::filesystem::path::path<const char*, std::filesystem::path>(const char* const&, format) = delete;
template <>
std::filesystem::path::path<char*, std::filesystem::path>(char* const&, format) = delete;
template <>
std::filesystem::path& std::filesystem::path::operator/=<std::string>(const std::string&) = delete;
template <>
std::filesystem::path& std::filesystem::path::operator+=<std::string>(const std::string&) = delete;
template <>
std::filesystem::path& std::filesystem::path::append<std::string>(const std::string&) = delete;
template <>
std::filesystem::path& std::filesystem::path::concat<std::string>(const std::string&) = delete;
