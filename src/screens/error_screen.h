#pragma once
// The one error report: every failure of a file, the printer, memory or arithmetic ends here,
// and the program then starts again from its splash screen.

#include "platform/program_error.h"
#include "shell/program.h"

namespace tallybook {

// Fills ErrorNames: the name of each error code, trailing blanks included; codes without a name
// stay empty.
void FillErrorNames(Tables& t);

// Prints the three-line report at the cursor (scrolling at the bottom), closes all files, drops
// printer output that could not be delivered and waits for a key; the caller then starts the
// program again. The location is the step last announced in errorLocation.
// Should the key wait itself fail, its error leaves the restart loop and ends the program, which
// could otherwise do nothing but report and restart without end.
void ErrorScreen(Program& p, const ProgramError& error);

}  // namespace tallybook
