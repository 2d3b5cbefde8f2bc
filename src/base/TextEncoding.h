// The text of a file as UTF-8, whichever Unicode form the tool that saved it chose: Windows
// PowerShell 5.1 writes UTF-16 with a byte-order mark, Notepad UTF-8 with or without one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// `bytes` as UTF-8: a UTF-8 byte-order mark is dropped, UTF-16 LE or BE after its byte-order
// mark is converted, anything else is taken as it is (a later UTF-8 check refuses what is not).
// Nothing, with `*problem` saying why, when UTF-16 is cut short or holds an unpaired surrogate.
std::optional<std::string> textAsUtf8(std::string_view bytes, std::string* problem = nullptr);

}  // namespace tarvik
