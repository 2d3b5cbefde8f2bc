// The standard streams on POSIX systems: /dev/null in place of a closed one; the terminal
// takes UTF-8 as it is.
#include "cli/StandardStreams.h"

#include <fcntl.h>

#include <cerrno>

namespace tarvik::cli {

void keepStandardStreamsTaken() {
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) ::open("/dev/null", O_RDONLY);
}

void writeConsolesWide() {}

}  // namespace tarvik::cli
