// tarvikctl profile auto: the rules of automatic profile switching, listed and edited.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "settings/DataLocation.h"

namespace tarvik::cli {

// The words after "profile auto".
int runAutoSwitch(const std::vector<std::string>& words, const DataPaths& paths, std::ostream& out, std::ostream& err);

}  // namespace tarvik::cli
