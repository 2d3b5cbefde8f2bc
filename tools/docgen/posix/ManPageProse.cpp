// The manual pages' places on Linux: the XDG folder, /dev/hidraw and the udev rule.
#include "../ManPageProse.h"

namespace tarvik::docgen {

const ManPageProse& manPageProse() {
    static constexpr ManPageProse kProse{
        ".PP\nThe files live in the folder given by \\fB\\-\\-data\\-dir\\fR; else beside the executable when it "
        "holds config.bin (a portable copy); else in \\fI$XDG_CONFIG_HOME/tarvik\\fR, or \\fI~/.config/tarvik\\fR "
        "when XDG_CONFIG_HOME is unset or not absolute.\n"
        ".TP\n\\fI/usr/lib/udev/rules.d/70\\-tarvik.rules\\fR\nLets the logged-in user open the mouse's /dev/hidraw "
        "nodes.\n",
        "it finds the mouse through /dev/hidraw and udev",
    };
    return kProse;
}

}  // namespace tarvik::docgen
