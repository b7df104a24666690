#include "books/entry_rules.h"

#include "business/business_files.h"

namespace tallybook {

Money BankMovement(const TransactionRecord& t) {
    if (!MovesBank(t)) return 0;
    return t.checkNumber == 0 ? t.amount : -t.amount;
}

BankBalances BalancesAfterEntry(const TransactionRecord& t, BankBalances old) {
    if (!MovesBank(t)) return old;
    const Money change = BankMovement(t);
    if (t.bankNumber == 1) old.bank1 = old.bank1 + change;
    if (t.bankNumber == 2) old.bank2 = old.bank2 + change;
    return old;
}

bool IsRefund(const TransactionRecord& t, int classKind) {
    if (t.bankNumber == 0) return false;
    const bool deposit = t.checkNumber == 0;
    const bool check = t.checkNumber > 0;
    return (classKind == kExpenseClass && deposit) || (classKind == kRevenueClass && check);
}

Money ClassAmount(const TransactionRecord& t, int classKind) { return IsRefund(t, classKind) ? -t.amount : t.amount; }

}  // namespace tallybook
