// tarvikctl's texts on Linux: the mouse's /dev/hidraw nodes and the udev rule that opens them.
#include "cli/PlatformTexts.h"

namespace tarvik::cli {

// Every call returns the same object, so a caller may keep the reference for the life of the
// program.
const PlatformTexts& platformTexts() {
    // Being static constexpr, the texts are built at compile time, with no guarded initialization
    // on the first call. The entries fill PlatformTexts' members in declaration order, so any
    // reordering in the header must be followed here.
    static constexpr PlatformTexts kTexts{
        "the mouse is connected, but this user may not open its /dev/hidraw nodes: install the udev rule "
        "\"70-tarvik.rules\" and plug the mouse in again",
        "tarvikctl: the mouse (04D9:A09F) is connected, but this user may not open its /dev/hidraw "
        "node: install the udev rule \"70-tarvik.rules\", then unplug the mouse and plug it in again.\n",
        "Find the mouse, run the handshake and print the connection, the scrambling, the sensor type and the "
        "report lengths. Exit code 3 when no mouse answers, 4 when the mouse is connected but this user may not "
        "open it.",
        "make a running `tarvik --simulate` send an event",
        "Make a running `tarvik --simulate` (or `tarvikctl --simulate listen`, or `tarvikctl emulate`) send an "
        "event report: dpi 1-4, rate 1|2|4|8, matrix 1|2, macro 1-12.",
        "",
    };
    return kTexts;
}

}  // namespace tarvik::cli
