// The standard streams on Windows: the C runtime's descriptors 0 to 2 get "NUL" when closed,
// and a console gets its text through WriteConsoleW.
#include "cli/StandardStreams.h"

#include <fcntl.h>
#include <io.h>

#include <iostream>

#include "cli/win32/ConsoleBuffer.h"

namespace tarvik::cli {

void keepStandardStreamsTaken() {
    for (int fd = 0; fd <= 2; ++fd)
        if (::_get_osfhandle(fd) == -1) ::_open("NUL", _O_RDONLY | _O_BINARY);
}

void writeConsolesWide() {
    const auto route = [](std::ostream& stream, DWORD which) {
        const HANDLE handle = ::GetStdHandle(which);
        if (!ConsoleBuffer::isConsole(handle)) return;
        stream.flush();
        // Never freed: the streams flush through it until the very end of the process.
        stream.rdbuf(new ConsoleBuffer(handle));
    };
    route(std::cout, STD_OUTPUT_HANDLE);
    route(std::cerr, STD_ERROR_HANDLE);
}

}  // namespace tarvik::cli
