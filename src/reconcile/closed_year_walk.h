#pragma once
// The closed years beside the data folder in a reconciliation. Checks written in a year that has
// since been closed (tallybook newyear) and not yet cleared are still outstanding at the bank, so
// the first statements of the new year must account for them: they are asked about before the
// register's own, counted as the register's own, and their cleared marks are stored in the
// closed year's files.

#include "reconcile/reconciliation_run.h"
#include "shell/program.h"

namespace tallybook {

// For every closed year beside drive A, oldest first: each check of the account in its register
// not yet cleared is asked about (whatever its date, all of it lies before the new year); a yes
// marks it cleared in that register at once, a no prints it on paper and adds it to
// checksNotCashed. Each line names the year after the month.
void WalkClosedYearChecks(Program& p, ReconciliationRun& run);

// The same for the closed years' payroll checks not yet cleared: a yes stores the number negated
// in that year's Payck, a no prints it and adds it to payrollNotCashed.
void WalkClosedYearPayroll(Program& p, ReconciliationRun& run);

}  // namespace tallybook
