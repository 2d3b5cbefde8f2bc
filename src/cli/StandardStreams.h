// The standard streams a caller closed, taken before anything opens a file.
#pragma once

namespace tarvik::cli {

// A standard stream the caller closed is given the null device, opened for reading only: a
// write to it then fails as it should, and no file the command opens can take its number and
// receive the output meant for the terminal.
void keepStandardStreamsTaken();

}  // namespace tarvik::cli
