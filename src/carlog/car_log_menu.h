#pragma once
// The car log: main-menu choice C.

#include "shell/program.h"

namespace tallybook {

// Opens CARLOG and runs the car-log menu until the user goes back to the main menu, which
// closes the file.
void CarLogMenu(Program& p);

}  // namespace tallybook
