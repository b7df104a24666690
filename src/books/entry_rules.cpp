/*
 * Works out what a register entry moves in its bank and adds to its class. The balance and class
 * helpers build on BankMovement and IsRefund, so each rule is kept in one place.
 */
#include "books/entry_rules.h"

#include "business/business_files.h"

namespace tallybook {

Money BankMovement(int bankNumber, int checkNumber, Money amount) {
    if (!MovesBank(bankNumber, checkNumber)) return 0;
    // Example: an amount of 25.00 on bank 1 gives +25.00 with check number 0 and -25.00 with check
    // 101.
    return checkNumber == 0 ? amount : -amount;
}

Money BankMovement(const TransactionRecord& t) { return BankMovement(t.bankNumber, t.checkNumber, t.amount); }

BankBalances BalancesAfterEntry(const TransactionRecord& t, BankBalances old) {
    if (!MovesBank(t)) return old;
    const Money change = BankMovement(t);
    if (t.bankNumber == 1) old.bank1 = old.bank1 + change;
    if (t.bankNumber == 2) old.bank2 = old.bank2 + change;
    return old;
}

bool IsRefund(const TransactionRecord& t, int classKind) {
    return (classKind == kExpenseClass && IsBankDeposit(t)) || (classKind == kRevenueClass && IsBankCheck(t));
}

Money ClassAmount(const TransactionRecord& t, int classKind) { return IsRefund(t, classKind) ? -t.amount : t.amount; }

}  // namespace tallybook
