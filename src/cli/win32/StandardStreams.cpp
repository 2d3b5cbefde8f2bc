// Closed standard streams on Windows: the C runtime's descriptors 0 to 2 get "NUL".
#include "cli/StandardStreams.h"

#include <fcntl.h>
#include <io.h>

namespace tarvik::cli {

void keepStandardStreamsTaken() {
    for (int fd = 0; fd <= 2; ++fd)
        if (::_get_osfhandle(fd) == -1) ::_open("NUL", _O_RDONLY | _O_BINARY);
}

}  // namespace tarvik::cli
