#pragma once
// The money rules of a register entry, each in one place: which entries are voids, what an entry
// moves in its bank, the balances after it, and which entries are refunds.
//
// A bank entry (bank number above 0) with check number 0 is a deposit, above 0 a check, below 0
// a voided check. A non-bank entry (bank 0) moves no bank's money, whatever check number it
// carries from the entry before it.

#include "books/transaction_record.h"

namespace tallybook {

// A voided check: a bank entry with a negative check number. It moved no money, so the totals
// of payments, of the scan and of a reconciliation leave it out.
inline bool IsVoidedCheck(const TransactionRecord& t) { return t.bankNumber != 0 && t.checkNumber < 0; }

// The number of the check a void stands for: the check number typed with a minus sign. The
// screens and printouts show it after "VOID" where a check shows its number.
inline int VoidedCheckNumber(const TransactionRecord& t) { return -t.checkNumber; }

// Bank money: a deposit (check number 0) or a check (above 0) on a bank. The deposit and check
// totals of the scan and the class report count only these; a non-bank entry counts in neither,
// whatever check number it carries, and neither does a void.
inline bool IsBankDeposit(const TransactionRecord& t) { return t.bankNumber != 0 && t.checkNumber == 0; }
inline bool IsBankCheck(const TransactionRecord& t) { return t.bankNumber != 0 && t.checkNumber > 0; }

// A payroll check of Payck still to be reconciled: one cleared has its number stored negated, and
// a number of 0 is no check at all.
inline bool IsOpenPayrollCheck(int checkNumber) { return checkNumber >= 1; }

// A record marked empty by a month of 0 (its first byte, the one RecordsInUse looks at): a new
// entry is stored over it, and it dates nothing.
inline bool IsEmptyEntry(const TransactionRecord& t) { return t.month == 0; }

// Whether the entry moves its bank's balance: a deposit or a check, not a void or a non-bank entry.
inline bool MovesBank(int bankNumber, int checkNumber) { return bankNumber != 0 && checkNumber >= 0; }
inline bool MovesBank(const TransactionRecord& t) { return MovesBank(t.bankNumber, t.checkNumber); }

// What the entry adds to its bank's balance: the amount for a deposit, the amount taken away for a
// check, 0 for a void or a non-bank entry. The first form is for what is not a register entry
// but moves a bank the same way (a payroll check is a check of the account it is written on).
Money BankMovement(int bankNumber, int checkNumber, Money amount);
Money BankMovement(const TransactionRecord& t);

struct BankBalances {
    Money bank1 = 0;
    Money bank2 = 0;
};

// The balances of banks 1 and 2 after the entry: the old ones, the entry's bank changed by its
// bank movement. An entry of any other bank changes neither.
BankBalances BalancesAfterEntry(const TransactionRecord& t, BankBalances old);

// A bank entry whose direction runs against its class's kind (kExpenseClass, kRevenueClass of
// business/business_files.h): a deposit into an expense class is a refund and lowers the expense;
// a check from a revenue class pays money back and lowers the revenue. A void, a non-bank entry
// and a class of neither kind are never one.
bool IsRefund(const TransactionRecord& t, int classKind);

// What the entry adds to its class's total: its amount, negated for a refund.
Money ClassAmount(const TransactionRecord& t, int classKind);

// What an entry adds to its contractor's total of payments (the year total and the 1099 form):
// a check or a non-bank payment adds its amount; a bank deposit carrying a contractor number is
// money back from that contractor (a refund) and takes its amount off; a void paid no one.
inline Money ContractorPayment(const TransactionRecord& t) {
    if (IsVoidedCheck(t)) return 0;
    if (IsBankDeposit(t)) return -t.amount;
    return t.amount;
}

}  // namespace tallybook
