// tarvikctl's texts on Windows: the mouse is a HID device that another program may hold, and
// the simulated mouse listens in `tarvikctl --simulate listen`; there is no uhid to emulate it.
#include "cli/PlatformTexts.h"

namespace tarvik::cli {

const PlatformTexts& platformTexts() {
    static constexpr PlatformTexts kTexts{
        "the mouse is connected, but another program holds it (Windows refused to open it): close the other "
        "program that configures the mouse, then unplug the mouse and plug it in again",
        "tarvikctl: the mouse (04D9:A09F) is connected, but Windows refused to open it: another program holds it. "
        "Close the other program that configures the mouse (its vendor's tool), then unplug the "
        "mouse and plug it in again.\n",
        "Find the mouse, run the handshake and print the connection, the scrambling, the sensor type and the "
        "report lengths. Exit code 3 when no mouse answers, 4 when the mouse is connected but another program "
        "holds it.",
        "make a running `tarvikctl --simulate listen` send an event",
        "Make a running `tarvikctl --simulate listen` (in another console) send an event report: dpi 1-4, rate "
        "1|2|4|8, matrix 1|2, macro 1-12.",
        "emulate",
    };
    return kTexts;
}

}  // namespace tarvik::cli
