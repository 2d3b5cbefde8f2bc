// The parts of the manual pages that name this system's places: where the data files live and
// how tarvikctl reaches the mouse. One body per system, as the programs' own texts are.
#pragma once

#include <string_view>

namespace tarvik::docgen {

struct ManPageProse {
    std::string_view dataFolder;   // roff: after the three files, where they live
    std::string_view mouseAccess;  // roff: "it finds the mouse through ..." and what it needs
};

const ManPageProse& manPageProse();

}  // namespace tarvik::docgen
