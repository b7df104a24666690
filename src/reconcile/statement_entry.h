#pragma once
// The statement entry: month, last day, end balance and account of the bank statement.

#include "reconcile/reconciliation_run.h"
#include "shell/program.h"

namespace tallybook {

// Shows the statement screen and reads the four values into `run`, then asks for the printer.
// Returns false when the user gives 0 for the month or the day (nothing else is asked then).
bool EnterStatement(Program& p, ReconciliationRun& run);

}  // namespace tallybook
