// File names made from the program's UTF-8 text: paths to and from UTF-8, and the names the
// system refuses. A path made from a plain string on Windows would read it in the C library's
// code page and spoil every non-ASCII name.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

inline std::filesystem::path pathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Why this system refuses `name` as the name of a file or folder, said to the user; nothing
// when it takes it. POSIX takes every name without '/'; Windows refuses < > : " | ? * and a
// name that ends in a space or a dot.
std::optional<std::string> fileNameProblem(std::string_view name);

}  // namespace tarvik
