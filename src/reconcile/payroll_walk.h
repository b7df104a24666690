#pragma once
// The payroll checks' part of a reconciliation.

#include "reconcile/reconciliation_run.h"
#include "shell/program.h"

namespace tallybook {

// Asks whether payroll checks are written on the account. On yes, walks the payroll file up to
// the first check dated after the statement date: each check not yet cleared is asked about, a
// yes marks it cleared on disk at once, a no prints it on paper and adds it to payrollNotCashed;
// then payrollAfter sums every record from that first later one to the end. On no, both payroll
// sums stay 0.
void WalkPayrollChecks(Program& p, ReconciliationRun& run);

}  // namespace tallybook
