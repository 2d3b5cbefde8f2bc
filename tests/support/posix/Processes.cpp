// Process ids for the tests on POSIX systems: a forked child that exits, and init.
#include "support/Processes.h"

#include <sys/wait.h>
#include <unistd.h>

namespace tarvik::test {

long endedProcessId() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    if (child > 0) ::waitpid(child, nullptr, 0);
    return child;
}

long otherRunningProcessId() { return 1; }  // init never stops

}  // namespace tarvik::test
