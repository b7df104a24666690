/*
 * Walks the payroll checks of one reconciliation in record order. The closed years' payroll comes
 * first, then this year's records up to the first one dated after the statement. The rest of the
 * records are summed into payrollAfter. Both sums are reset first, so a no leaves them at 0.
 */
#include "reconcile/payroll_walk.h"

#include "books/entry_rules.h"
#include "input/input.h"
#include "reconcile/cleared_question.h"
#include "reconcile/closed_year_walk.h"
#include "reconcile/payroll_check_file.h"
#include "formats/number_format.h"

namespace tallybook {

void WalkPayrollChecks(Program& p, ReconciliationRun& run) {
    Screen& s = p.platform.screen;
    run.payrollNotCashed = 0;
    run.payrollAfter = 0;
    WriteLine(s, "  Are payroll checks written on this bank account Y/N");
    WriteLine(s, "  Put the payroll disk in the default disk drive then press Y else press N ");
    At(p, ErrorLocation::ReconcilePrintReport);
    if (YesNoPrompt(p.platform) == kNo) return;

    WalkClosedYearPayroll(p, run);
    OpenPayrollChecks(p);
    // A reference to the current check: each ReadPayrollCheck refills it, so check always shows
    // record n.
    const PayrollCheckRecord& check = p.payroll.current;
    long n = 0;
    for (;;) {
        ++n;
        if (n > p.payroll.payrollCount) break;
        ReadPayrollCheck(p, n);
        // The file is in date order, so the first later record ends the questions, and n stays on
        // it for the loop below.
        if (LiesAfterStatementDate(run, check.month, check.day)) break;
        if (!IsOpenPayrollCheck(check.checkNumber)) continue;

        const std::string date = PlainNumber(check.day) + MonthName(p.tables, check.month);
        if (CheckHasCleared(p,
                            {"Check Number " + PlainNumber(check.checkNumber) + date +
                                 FormatWithPicture(check.amount, Picture::Dollars12),
                             "Payroll Check Number " + PlainNumber(check.checkNumber) + date +
                                 FormatWithPicture(check.amount, Picture::Dollars11),
                             check.amount},
                            CheckKind::Payroll, run.payrollNotCashed)) {
            MarkPayrollCheckCleared(p, n);  // on disk before the next question
        }
    }
    // The total includes the closed years' checks answered no, which went into the same sum.
    WriteLine(s, "Payroll Checks Not Cashed " + FormatWithPicture(run.payrollNotCashed, Picture::Dollars12));

    // Every record from the first one after the statement date counts, whatever its number.
    for (; n <= p.payroll.payrollCount; ++n) {
        ReadPayrollCheck(p, n);
        run.payrollAfter += check.amount;
    }
}

}  // namespace tallybook
