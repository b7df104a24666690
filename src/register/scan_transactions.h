#pragma once
#include "shell/program.h"

namespace tallybook {

// Lists the register from a chosen record, on screen and optionally on paper, with totals.
// Returns to the transactions sub-menu (possibly by way of the view screen).
void ScanTransactions(Program& p);

}  // namespace tallybook
