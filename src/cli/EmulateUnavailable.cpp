// The emulate command where the kernel's uhid does not exist (Windows): it says so and fails.
#include <ostream>

#include "cli/Commands.h"
#include "cli/Emulate.h"

namespace tarvik::cli {

int emulate(const CliOptions& /*options*/, std::ostream& /*out*/, std::ostream& err) {
    err << "tarvikctl: emulate creates the mouse through Linux's /dev/uhid and is not available on this "
           "system; use --simulate with the other commands instead\n";
    return kExitFailed;
}

}  // namespace tarvik::cli
