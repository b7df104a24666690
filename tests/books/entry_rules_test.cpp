#include "books/entry_rules.h"

#include <gtest/gtest.h>

namespace tallybook {
namespace {

// The bank movement of an entry, and the balances after it that follow from it.
TEST(BalancesAfterEntry, OnlyTheEntrysBankChangesByItsAmount) {
    const BankBalances old{500, 20};
    const struct {
        const char* name;
        int bankNumber;
        int checkNumber;
        Money amount;
        Money movement;
        Money bank1;
        Money bank2;
    } cases[] = {
        {"deposit on bank 1 adds", 1, 0, 100, 100, 600, 20},
        {"check on bank 2 takes away", 2, 1234, 30, -30, 500, -10},
        {"negative check number changes nothing", 1, -7, 100, 0, 500, 20},
        {"non-bank entry changes nothing", 0, 5, 100, 0, 500, 20},
        {"non-bank entry numbered 0 changes nothing", 0, 0, 100, 0, 500, 20},
        {"a bank without a balance changes nothing", 3, 0, 100, 100, 500, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TransactionRecord t;
        t.bankNumber = c.bankNumber;
        t.checkNumber = c.checkNumber;
        t.amount = c.amount;
        t.bank1Balance = 1;  // whatever the record held: the result comes from the old balances
        t.bank2Balance = 2;
        EXPECT_EQ(BankMovement(t), c.movement);
        EXPECT_EQ(MovesBank(t), c.movement != 0);
        const BankBalances after = BalancesAfterEntry(t, old);
        EXPECT_EQ(after.bank1, c.bank1);
        EXPECT_EQ(after.bank2, c.bank2);
    }
}

}  // namespace
}  // namespace tallybook
