#pragma once
// The contractor end-of-year summary: main-menu choice D.

#include "shell/program.h"

namespace tallybook {

// The contractor sub-menu: year totals and 1099 forms; returns to the main menu.
void ContractorMenu(Program& p);

}  // namespace tallybook
