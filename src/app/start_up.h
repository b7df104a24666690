#pragma once
#include "shell/program.h"

namespace tallybook {

// The program's entry: the start-up sequence, then the main menu, restarting after every error
// report. Returns when the user has confirmed the exit (the screen then holds the farewell).
void StartUp(Program& p);

}  // namespace tallybook
