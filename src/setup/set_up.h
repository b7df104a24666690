#pragma once
// The set-up program, `tallybook setup`: creates a business in the data directory, or changes
// one, through the same screens, keys and error screen as the program itself.

#include "shell/program.h"

namespace tallybook {

// Runs set-up: its title screen, the business's files read (or a new business started), then
// the set-up menu until the user leaves. After a failure the error screen is shown and set-up
// starts again from its title screen, as the program does. Returns with the farewell on screen.
void SetUp(Program& p);

}  // namespace tallybook
