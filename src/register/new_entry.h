#pragma once
#include "shell/program.h"

namespace tallybook {

// New transaction entry: one transaction after another, each with today's date and its running
// balances, stored at the end of the register. Returns to the transactions sub-menu.
void NewTransactionEntry(Program& p);

}  // namespace tallybook
