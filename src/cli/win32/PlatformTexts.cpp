// tarvikctl's texts on Windows: the mouse is a HID device that another program may hold.
#include "cli/PlatformTexts.h"

namespace tarvik::cli {

const PlatformTexts& platformTexts() {
    static constexpr PlatformTexts kTexts{
        "the mouse is connected, but Windows refused to open it: close other programs that configure the mouse "
        "and plug it in again",
        "tarvikctl: the mouse (04D9:A09F) is connected, but Windows refused to open it: close other programs "
        "that configure the mouse (its vendor's tool included), then unplug the mouse and plug it in again.\n",
    };
    return kTexts;
}

}  // namespace tarvik::cli
