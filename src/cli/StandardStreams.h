// The standard streams: those a caller closed, taken before anything opens a file, and text
// for a console in the console's own terms.
#pragma once

namespace tarvik::cli {

// A standard stream the caller closed is given the null device, opened for reading only: a
// write to it then fails as it should, and no file the command opens can take its number and
// receive the output meant for the terminal.
void keepStandardStreamsTaken();

// On Windows, std::cout and std::cerr that are a console write through the console's wide
// calls, so the UTF-8 text reads right in any code page; a file or a pipe gets the UTF-8 bytes.
// Elsewhere the terminal takes UTF-8 as it is, and nothing changes.
void writeConsolesWide();

}  // namespace tarvik::cli
