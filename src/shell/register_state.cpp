/*
 * Gives the bank balances after one register entry.
 */
#include "shell/register_state.h"

namespace tallybook {

BankBalances BalancesAfterEntry(const TransactionRecord& t, BankBalances old) {
    if (t.checkNumber < 0) return old;
    // Check number 0 adds the amount; any positive number subtracts it.
    const Money change = t.checkNumber == 0 ? t.amount : -t.amount;
    if (t.bankNumber == 1) old.bank1 = old.bank1 + change;
    if (t.bankNumber == 2) old.bank2 = old.bank2 + change;
    return old;
}

}  // namespace tallybook
