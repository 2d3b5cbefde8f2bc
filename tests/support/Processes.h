// Process ids for the tests of leftovers: one of a process that has ended, one of a process
// that runs and is not this one.
#pragma once

namespace tarvik::test {

// Starts a process, waits for its end and returns its id, free now.
long endedProcessId();
// A process that runs for the whole test and is not this one (init on Linux).
long otherRunningProcessId();

}  // namespace tarvik::test
