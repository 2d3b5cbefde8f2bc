// File names on POSIX systems: every byte but '/' and NUL, which the callers refuse already.
#include "base/FileNames.h"

namespace tarvik {

std::optional<std::string> fileNameProblem(std::string_view) { return std::nullopt; }

}  // namespace tarvik
