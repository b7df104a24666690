#pragma once
#include "shell/program.h"

namespace tallybook {

// Closes all files, shows the main menu and runs the chosen subsystem; every subsystem comes
// back here and the menu is drawn anew. Returns when the user has confirmed the exit.
void MainMenu(Program& p);

// Asks "Do you want to exit? Y/N" at the cursor. On y/Y clears the screen, closes all files,
// shows the farewell and returns true; on n/N returns false. Other keys are ignored.
bool ConfirmExit(Program& p);

}  // namespace tallybook
