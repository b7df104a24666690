#pragma once
// The working values of one bank statement reconciliation. Every run starts from a fresh
// ReconciliationRun, so nothing of an earlier run (its payroll sums above all) carries over.

#include "books/entry_rules.h"
#include "shell/register_state.h"

namespace tallybook {

struct ReconciliationRun {
    int statementMonth = 0;  // 1-12
    int statementDay = 0;    // 1-31, the statement's last day
    Money statementBalance = 0;
    int accountNumber = 0;  // bank 1 or 2
    // The account's running balance in the last register record of the account on or before the
    // statement date. The register starts from zero balances, so with no such record it is 0.
    Money balanceOnStatementDate = 0;
    Money checksNotCashed = 0;
    Money depositsAfter = 0;
    Money checksAfter = 0;
    Money payrollNotCashed = 0;
    Money payrollAfter = 0;
    // The first register record of the account dated after the statement date, or one past the
    // last record when there is none.
    long stopRecord = 0;
};

// A date lies after the statement date when its month is later, or its month is the statement's
// and its day later. There is no year: the files hold one calendar year in date order.
inline bool LiesAfterStatementDate(const ReconciliationRun& run, int month, int day) {
    return month > run.statementMonth || (month == run.statementMonth && day > run.statementDay);
}

// A check the reconciliation asks about: a check of the account not yet cleared. A deposit is
// never asked about, and neither is a voided check: it never reaches the bank.
inline bool AskedAbout(const ReconciliationRun& run, const TransactionRecord& t) {
    return t.bankNumber == run.accountNumber && t.cleared != 'Y' && IsBankCheck(t);
}

// The account's running balance after the entry, for balanceOnStatementDate.
inline Money AccountBalanceAfter(const ReconciliationRun& run, const TransactionRecord& t) {
    return run.accountNumber == 1 ? t.bank1Balance : t.bank2Balance;
}

// Adds an entry of the account from stopRecord on to the sums after the statement date: a deposit
// adds to its bank, a check takes away; a voided check goes into neither.
inline void AddAfterStatementDate(ReconciliationRun& run, const TransactionRecord& t) {
    if (t.bankNumber != run.accountNumber || !MovesBank(t)) return;
    if (IsBankDeposit(t)) {
        run.depositsAfter += BankMovement(t);
    } else {
        run.checksAfter -= BankMovement(t);
    }
}

// The summary's derived values, each worked out left to right in this order of terms.
inline Money AdjustedBalance(const ReconciliationRun& r) {
    return (r.balanceOnStatementDate + r.checksNotCashed) + r.payrollNotCashed;
}
inline Money StatementDifference(const ReconciliationRun& r) {
    return ((r.balanceOnStatementDate + r.checksNotCashed) - r.statementBalance) + r.payrollNotCashed;
}
// The payroll runs after the statement date are already checks of the account in the register
// (they are among checksAfter), so payrollAfter is shown but not taken off a second time: with no
// difference the current balance is the account's balance in the register's last record.
inline Money CurrentBalance(const ReconciliationRun& r) {
    return (((r.statementBalance - r.payrollNotCashed) - r.checksNotCashed) - r.checksAfter) + r.depositsAfter;
}

}  // namespace tallybook
