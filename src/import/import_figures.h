#pragma once
// The reconciliation's figures after an import: what the bank statement reconciliation (main
// menu B) works out for the same statement date, closing balance and account when every check
// still open is answered "not cleared" (the import has marked the cleared ones), payroll checks
// included or not. The summary's lines come from the reconciliation's own SummaryLines.

#include <string>

#include "reconcile/reconciliation_run.h"

namespace tallybook {

struct FiguresRequest {
    std::string dataDir;
    int bank = 1;
    int statementMonth = 1;
    int statementDay = 1;
    Money statementBalance = 0;
    bool payroll = false;  // the payroll checks of Payck are written on this account
};

// Walks the closed years' registers, the register, and the payroll files as the reconciliation
// does, with the same date rule and sums. Failures of the record files are thrown.
ReconciliationRun FiguresAfterImport(const FiguresRequest& request);

}  // namespace tallybook
