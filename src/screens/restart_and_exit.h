#pragma once
// What the program and set-up share around their screens: the restart point that every failure
// comes back to after its report, and the exit question with its farewell.

#include <string_view>

#include "shell/program.h"

namespace tallybook {

// Fills the error names, then runs `sequence` until it returns. A failure anywhere in it is
// reported by the error screen and `sequence` runs again from its start (the restart point). A
// failure inside the report itself is not caught here and ends the run.
void RunFromRestartPoint(Program& p, void (*sequence)(Program&));

// Asks "Do you want to exit? Y/N" at the cursor. On y/Y shows `farewell` as ShowFarewell does
// and returns true; on n/N returns false. Other keys are ignored; a key typed ahead answers.
bool ConfirmExit(Program& p, std::string_view farewell);

// Clears the screen, closes all files and writes `farewell` on row 1; the caller may add lines.
void ShowFarewell(Program& p, std::string_view farewell);

}  // namespace tallybook
