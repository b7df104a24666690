#pragma once
#include "shell/program.h"

namespace tallybook {

// Closes all files, shows the main menu and runs the chosen subsystem; every subsystem comes
// back here and the menu is drawn anew. Returns when the user has confirmed the exit.
void MainMenu(Program& p);

}  // namespace tallybook
