/*
 * Runs one reconciliation from the statement entry to the summary, all inside one print job. The
 * steps run in a fixed order: register checks, sums after the statement date, payroll checks, then
 * the summary.
 */
#include "reconcile/compare_bank_statement.h"

#include "reconcile/payroll_walk.h"
#include "reconcile/reconciliation_summary.h"
#include "reconcile/register_walk.h"
#include "reconcile/statement_entry.h"
#include "register/transaction_file.h"
#include "shell/print_job.h"

#include <string>

namespace tallybook {

void CompareBankStatement(Program& p) {
    OpenTransactionFile(p);
    ReconciliationRun run;  // every sum starts at 0 in each run
    // An entry that ends without a statement returns to the menu with nothing printed and no print
    // job begun.
    if (!EnterStatement(p, run)) return;

    ClearScreen(p.platform.screen);
    At(p, ErrorLocation::ReconcilePrintReport);
    BeginPrintJob(p, "reconciliation", "Bank Statement Reconciliation");
    SetPrintJobPeriod(p, "Statement of " + MonthName(p.tables, run.statementMonth) + " " +
                             std::to_string(run.statementDay) + ", account " + std::to_string(run.accountNumber) +
                             " " + BankName(p.tables, run.accountNumber));
    WriteLine(p.platform.printer, "Checks Not Cleared:");
    WalkRegister(p, run);
    SumAfterStatementDate(p, run);
    WalkPayrollChecks(p, run);
    ShowSummary(p, run);
    At(p, ErrorLocation::ReconcilePrintReport);
    // The job ends before the wait, so the report is handed over while the summary stays on the
    // screen.
    EndPrintJob(p);
    WaitAfterSummary(p);
}

}  // namespace tallybook
