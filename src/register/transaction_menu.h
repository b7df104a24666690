#pragma once
#include "shell/program.h"

namespace tallybook {

// The transactions sub-menu: opens the register (drive question) once per visit from the main
// menu, then offers new entry, view and scan until 0 or Enter returns to the main menu.
void TransactionMenu(Program& p);

}  // namespace tallybook
