// The windowed program from start to end: prepares the process (options, data files, device
// backend, platform services), runs the main window and returns the process exit code.
#pragma once

namespace tarvik {

int runWindowedProgram(int argc, char** argv);

}  // namespace tarvik
