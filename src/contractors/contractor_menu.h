#pragma once
// The contractor end-of-year summary: main-menu choice D.

#include "shell/program.h"

namespace tallybook {

// The contractor sub-menu: A the year totals, B the 1099 forms, 0 or Enter back. Whichever is
// chosen, the main menu follows.
void ContractorMenu(Program& p);

}  // namespace tallybook
