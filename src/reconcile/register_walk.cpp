/*
 * Walks the register for one bank account up to the statement date, asking about each outstanding
 * check and keeping the account's balance as of that date. It then sums the account's records from
 * where the walk stopped. WalkRegister leaves that place in run.stopRecord and
 * SumAfterStatementDate starts from it, so the walk must run first. Both functions read each
 * record into p.reg.current, which the local reference t aliases, so every ReadTransaction changes
 * what t shows.
 */
#include "reconcile/register_walk.h"

#include "reconcile/cleared_question.h"
#include "reconcile/closed_year_walk.h"
#include "register/transaction_file.h"
#include "formats/number_format.h"

namespace tallybook {

namespace {

// The check as the question shows it: day, month, description, payee and amount.
std::string CheckOnScreen(const Program& p, const TransactionRecord& t) {
    return PlainNumber(t.day) + MonthName(p.tables, t.month) + " " + t.description + t.payee +
           FormatWithPicture(t.amount, Picture::Dollars12);
}

// The check as the report lists it: number, day, month, description, payee and amount.
std::string CheckOnPaper(const Program& p, const TransactionRecord& t) {
    return PlainNumber(t.checkNumber) + PlainNumber(t.day) + MonthName(p.tables, t.month) +
           t.description + t.payee + FormatWithPicture(t.amount, Picture::Dollars12);
}

}  // namespace

void WalkRegister(Program& p, ReconciliationRun& run) {
    RegisterState& reg = p.reg;
    // t is a reference to reg.current, so it shows the record last read, and WriteTransaction
    // stores that same record.
    const TransactionRecord& t = reg.current;
    run.balanceOnStatementDate = 0;
    run.checksNotCashed = 0;
    // Checks of closed years still outstanding come first, counted as the register's own.
    WalkClosedYearChecks(p, run);
    // The counter starts at 0 because the loop increments before reading, so record 1 is read
    // first. If the loop runs out, the counter ends at recordCount + 1.
    reg.currentRecordNumber = 0;
    for (;;) {
        ++reg.currentRecordNumber;
        if (reg.currentRecordNumber > reg.recordCount) break;
        At(p, ErrorLocation::ReconcileReadRegister);
        ReadTransaction(p);
        // Records of the other account are skipped before the date test, so they never end the
        // walk.
        if (t.bankNumber != run.accountNumber) continue;

        if (t.month == run.statementMonth && t.day == run.statementDay && t.checkNumber == 0) {
            At(p, ErrorLocation::ReconcilePrintReport);
            WriteLine(p.platform.printer, " Deposit last day of period. Is it on bank statement? " +
                                 FormatWithPicture(t.amount, Picture::Dollars12));
        }
        // Breaking here leaves currentRecordNumber on this first after-date record, which becomes
        // stopRecord, so SumAfterStatementDate counts it.
        if (LiesAfterStatementDate(run, t.month, t.day)) break;

        // This is overwritten on every record of the account read on or before the date, so it
        // ends as the balance after the last such record.
        run.balanceOnStatementDate = AccountBalanceAfter(run, t);
        if (!AskedAbout(run, t)) continue;

        if (CheckHasCleared(p, {CheckOnScreen(p, t), CheckOnPaper(p, t), t.amount}, CheckKind::Register,
                            run.checksNotCashed)) {
            reg.current.cleared = 'Y';
            At(p, ErrorLocation::ReconcileMarkCheckCleared);
            WriteTransaction(p);  // on disk before the next question
        }
    }
    // When no record of the account lies after the date, stopRecord is recordCount + 1 and the
    // sums loop reads nothing.
    run.stopRecord = reg.currentRecordNumber;
}

void SumAfterStatementDate(Program& p, ReconciliationRun& run) {
    RegisterState& reg = p.reg;
    const TransactionRecord& t = reg.current;
    run.depositsAfter = 0;
    run.checksAfter = 0;
    At(p, ErrorLocation::ReconcileAfterDateSums);
    // The range starts at stopRecord. Records of every account in it are passed on, and
    // AddAfterStatementDate picks out the account's own.
    for (reg.currentRecordNumber = run.stopRecord; reg.currentRecordNumber <= reg.recordCount;
         ++reg.currentRecordNumber) {
        ReadTransaction(p);
        AddAfterStatementDate(run, t);
    }
    Screen& s = p.platform.screen;
    WriteLine(s, " Deposits after statement date " + FormatWithPicture(run.depositsAfter, Picture::Dollars12));
    WriteLine(s, " Checks after statement date   " + FormatWithPicture(run.checksAfter, Picture::Dollars12));
}

}  // namespace tallybook
