// The manual pages' places on Windows: the roaming application data folder and the HID class
// driver, which another program may hold.
#include "../ManPageProse.h"

namespace tarvik::docgen {

const ManPageProse& manPageProse() {
    static constexpr ManPageProse kProse{
        ".PP\nThe files live in the folder given by \\fB\\-\\-data\\-dir\\fR; else beside tarvikctl.exe when it "
        "holds config.bin (a portable copy); else in \\fI%APPDATA%\\e\\eTarvik\\fR, the user's roaming "
        "application data. Folder and file names may hold any letters.\n",
        "it finds the mouse through Windows' own HID driver (nothing to install; another program that holds the "
        "mouse must be closed first)",
    };
    return kProse;
}

}  // namespace tarvik::docgen
