// Entry point of the windowed program `tarvik`.
#include "app/WindowedProgram.h"

int main(int argc, char** argv) { return tarvik::runWindowedProgram(argc, argv); }
