#pragma once
// The register's part of a reconciliation: the walk over the records on or before the statement
// date, and the sums of the account's records after it.

#include "reconcile/reconciliation_run.h"
#include "shell/program.h"

namespace tallybook {

// Walks the register from record 1 to the first record of the account dated after the statement
// date (stopRecord). Every check of the account not yet cleared is asked about: a yes marks it
// cleared on disk at once, a no prints it on paper and adds it to checksNotCashed. A voided check
// (numbered below 0) is never asked about. A deposit on the statement's last day is printed as a
// reminder. Sets balanceOnStatementDate.
void WalkRegister(Program& p, ReconciliationRun& run);

// Sums the account's deposits and checks from stopRecord to the last record, whatever their
// dates, and shows both sums. Voided checks go into neither.
void SumAfterStatementDate(Program& p, ReconciliationRun& run);

}  // namespace tallybook
