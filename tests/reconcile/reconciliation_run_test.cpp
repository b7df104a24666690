#include "reconcile/reconciliation_run.h"

#include <gtest/gtest.h>

namespace tallybook {
namespace {

constexpr double k2p53 = 9007199254740992.0;  // above it doubles are 2 apart

ReconciliationRun Values(Money balance, Money notCashed, Money payrollNotCashed, Money statement,
                      Money depositsAfter, Money checksAfter, Money payrollAfter) {
    ReconciliationRun r;
    r.balanceOnStatementDate = balance;
    r.checksNotCashed = notCashed;
    r.payrollNotCashed = payrollNotCashed;
    r.statementBalance = statement;
    r.depositsAfter = depositsAfter;
    r.checksAfter = checksAfter;
    r.payrollAfter = payrollAfter;
    return r;
}

// The payroll after the statement date is already among the register's checks after it, so it
// is not taken off the current balance a second time.
TEST(ReconciliationRun, WorkedExample) {
    ReconciliationRun r = Values(1000, 150, 50, 1200, 300, 100, 40);
    EXPECT_EQ(AdjustedBalance(r), 1200);
    EXPECT_EQ(StatementDifference(r), 0);
    EXPECT_EQ(CurrentBalance(r), 1200);  // 1200 - 50 - 150 - 100 + 300
    r.statementBalance = 1190;
    EXPECT_EQ(StatementDifference(r), 10);
    EXPECT_EQ(CurrentBalance(r), 1190);
}

TEST(ReconciliationRun, DerivedValuesAreWorkedOutLeftToRight) {
    // Where rounding shows the order: each sum taken in another order gives another double.
    EXPECT_EQ(AdjustedBalance(Values(k2p53, 1, 1, 0, 0, 0, 0)), k2p53);         // not 2^53 + 2
    EXPECT_EQ(StatementDifference(Values(k2p53, 1, 0.5, k2p53, 0, 0, 0)), 0.5);  // not 1.5
    EXPECT_EQ(CurrentBalance(Values(0, 1, 1, k2p53 + 2, 0, 0, 0)), k2p53 - 1);   // not 2^53
}

TEST(ReconciliationRun, OnlyALaterMonthOrALaterDayOfTheMonthLiesAfter) {
    ReconciliationRun r;
    r.statementMonth = 12;
    r.statementDay = 15;
    EXPECT_FALSE(LiesAfterStatementDate(r, 12, 15));
    EXPECT_TRUE(LiesAfterStatementDate(r, 12, 16));
    EXPECT_FALSE(LiesAfterStatementDate(r, 1, 31));  // January of the next year: no year is kept
    r.statementMonth = 6;
    EXPECT_TRUE(LiesAfterStatementDate(r, 7, 1));
    EXPECT_FALSE(LiesAfterStatementDate(r, 5, 31));
}

}  // namespace
}  // namespace tallybook
