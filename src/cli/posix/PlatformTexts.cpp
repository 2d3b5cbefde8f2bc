// tarvikctl's texts on Linux: the mouse's /dev/hidraw nodes and the udev rule that opens them.
#include "cli/PlatformTexts.h"

namespace tarvik::cli {

const PlatformTexts& platformTexts() {
    static constexpr PlatformTexts kTexts{
        "the mouse is connected, but this user may not open its /dev/hidraw nodes: install the udev rule "
        "\"70-tarvik.rules\" and plug the mouse in again",
        "tarvikctl: the mouse (04D9:A09F) is connected, but this user may not open its /dev/hidraw "
        "node: install the udev rule \"70-tarvik.rules\", then unplug the mouse and plug it in again.\n",
    };
    return kTexts;
}

}  // namespace tarvik::cli
