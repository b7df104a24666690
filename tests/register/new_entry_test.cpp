/*
 * Tests of NewTransactionEntry. Each test queues keystrokes, opens the register on drive A and
 * runs the entry screen until the keys run out or the screen returns, then checks screen rows and
 * the records decoded back from TRANSACT. Most tests start from a register holding one opening
 * record with balances of 500 and 20, so the new entry becomes record 2. Keys answer the prompts
 * in order: description, payee, amount, class, bank, a check number only when a bank was given,
 * contractor, and then the changes prompt, where 0 stores the entry. A parameter table covers the
 * stored fields, and separate tests cover screen rows, rounding and extreme balances.
 */
#include "register/new_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "register/register_fixture.h"
#include "register/view_transaction.h"

namespace tallybook::test {
namespace {

// Each test gets a fresh program, so nothing typed or stored in one test reaches another.
struct NewEntryTest : ::testing::Test {
    TestProgram t;

    void SetUp() override {
        LoadSmallBusiness(t.p);
        // The new entry takes its date from today, which is why record 2 below holds month 1, day
        // 5.
        t.p.today = TodayDate{5, 1, 1987};
    }

    // Opens the register on drive A and enters transactions with the given keys; the run ends
    // where the keys run out.
    void Enter(std::string_view keys) {
        RunOnRegister(t, keys, NewTransactionEntry);
    }
};

TEST_F(NewEntryTest, StoringShowsTheLastEntryAndAsksForTheNext) {
    // The arguments run month, day, description, payee, amount, class, bank, check number, bank 1
    // balance and bank 2 balance. This is an opening record on bank 1 that leaves the balances at
    // 500 and 20.
    WriteRegister(t, {MakeTransaction(1, 2, "Opening", "", 0, 0, 1, 0, 500, 20)});
    // The golden keys enter a deposit of 100 in class 1 on bank 1. Bank 1 goes from 500 to 600
    // while bank 2 keeps its 20.
    RunGoldenOnRegister(t, "register/golden/new_entry_after_store.txt", NewTransactionEntry);
    EXPECT_EQ(t.p.reg.recordCount, 2);
    TransactionRecord r = StoredRecord(t, 2);
    EXPECT_EQ(r.month, 1);
    EXPECT_EQ(r.day, 5);
    // Text fields are stored blank-padded to a fixed width: 25 characters for the description and
    // 23 for the payee.
    EXPECT_EQ(r.description, "Sales deposit            ");
    EXPECT_EQ(r.payee, "Customers              ");
    EXPECT_EQ(r.amount, 100.0);
    EXPECT_EQ(r.classNumber, 1);
    EXPECT_EQ(r.bankNumber, 1);
    EXPECT_EQ(r.checkNumber, 0);
    // Nothing in the keys clears the entry, so it is stored as not cleared.
    EXPECT_EQ(r.cleared, 'N');
    EXPECT_EQ(r.contractorNumber, 0);
    EXPECT_EQ(r.bank1Balance, 600.0);
    EXPECT_EQ(r.bank2Balance, 20.0);
}

}  // namespace
}  // namespace tallybook::test

namespace tallybook::test {
namespace {

// What one scripted entry leaves in the register, on a register whose last record holds the
// balances 500.00 and 20.00 and a check numbered 77. A non-bank entry never takes that number
// over: it stores check number 0.
struct StoredCase {
    // The case name becomes the test name's suffix through the lambda at the end of the
    // instantiation.
    const char* name;
    const char* keys;
    // Expected count of records after the run: 1 when the entry was abandoned or ended, 2 when it
    // was stored.
    long recordCount;
    Money amount;
    int bankNumber;
    int checkNumber;
    int contractorNumber;
    Money bank1Balance;
    Money bank2Balance;
    const char* description;
};

class StoredEntry : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredEntry, LeavesTheRecordExpected) {
    const StoredCase& c = GetParam();
    TestProgram t;
    LoadSmallBusiness(t.p);
    t.p.today = TodayDate{5, 1, 1987};
    // Unlike the fixture's opening record, this one carries check number 77, so each case can show
    // whether a new entry inherits it.
    WriteRegister(t, {MakeTransaction(1, 2, "Opening", "", 0, 0, 1, 77, 500, 20)});
    RunOnRegister(t, c.keys, NewTransactionEntry);
    EXPECT_EQ(t.p.reg.recordCount, c.recordCount);
    // With no record 2 there is nothing to decode, so only the count is checked.
    if (c.recordCount < 2) return;
    TransactionRecord r = StoredRecord(t, 2);
    EXPECT_EQ(r.amount, c.amount);
    EXPECT_EQ(r.bankNumber, c.bankNumber);
    EXPECT_EQ(r.checkNumber, c.checkNumber);
    EXPECT_EQ(r.contractorNumber, c.contractorNumber);
    EXPECT_EQ(r.bank1Balance, c.bank1Balance);
    EXPECT_EQ(r.bank2Balance, c.bank2Balance);
    // The expected description is padded to the same 25 columns the record stores.
    EXPECT_EQ(r.description, std::string(c.description) + std::string(25 - std::strlen(c.description), ' '));
}

// Worked example for CheckOnBank2: a check of 30 on bank 2 takes 20 down to -10 and leaves bank 1
// at 500. A deposit is a bank entry with check number 0 and raises the balance instead. In
// AmountChangeReworksFromOldBalance, a deposit of 100 shows 600, and changing the amount to 80
// gives 500 + 80 = 580, not 600 + 80. In the contractor paging cases, each key after the negative
// answer moves one contractor on and Enter keeps the one shown: x, y reach 3, and a, b, c wrap
// from 3 to 1.
INSTANTIATE_TEST_SUITE_P(
    NewEntry, StoredEntry,
    ::testing::Values(
        StoredCase{"CheckOnBank2", "Rent<Enter>Landlord<Enter>30<Enter>3<Enter>2<Enter>1234<Enter><Enter>0<Enter>",
                   2, 30, 2, 1234, 0, 500, -10, "Rent"},
        StoredCase{"NonBankAfterACheckStoresCheckNumberZero",
                   "Draw<Enter><Enter>45.5<Enter>4<Enter>0<Enter><Enter>0<Enter>", 2, 45.5, 0, 0, 0, 500, 20, "Draw"},
        StoredCase{"EnterAloneEverywhere", "X<Enter><Enter><Enter><Enter><Enter><Enter><Enter>", 2, 0, 0, 0, 0,
                   500, 20, "X"},
        StoredCase{"CheckNumberAbove10000AskedAgain",
                   "C<Enter><Enter>10<Enter><Enter>1<Enter>10001<Enter>10000<Enter><Enter>0<Enter>", 2, 10, 1, 10000,
                   0, 490, 20, "C"},
        StoredCase{"CheckNumberBelowWhatTheRecordHoldsAskedAgain",
                   "C<Enter><Enter>10<Enter><Enter>1<Enter>-40000<Enter>5<Enter><Enter>0<Enter>", 2, 10, 1, 5, 0, 490,
                   20, "C"},
        StoredCase{"BankAboveBankCountAskedAgain", "C<Enter><Enter>10<Enter><Enter>3<Enter>2<Enter>0<Enter><Enter>0<Enter>",
                   2, 10, 2, 0, 0, 500, 30, "C"},
        StoredCase{"ContractorAbove100AskedAgain", "C<Enter><Enter><Enter><Enter><Enter>101<Enter>100<Enter>0<Enter>", 2,
                   0, 0, 0, 100, 500, 20, "C"},
        StoredCase{"ContractorPagedTo", "C<Enter><Enter><Enter><Enter><Enter>-1<Enter>xy<Enter>0<Enter>", 2, 0, 0, 0,
                   3, 500, 20, "C"},
        StoredCase{"ContractorPagingWrapsAround", "C<Enter><Enter><Enter><Enter><Enter>-5<Enter>abc<Enter>0<Enter>", 2,
                   0, 0, 0, 1, 500, 20, "C"},
        StoredCase{"AmountChangeReworksFromOldBalance",
                   "Dep<Enter><Enter>100<Enter>1<Enter>1<Enter>0<Enter><Enter>3<Enter>80<Enter>0<Enter>", 2, 80, 1, 0,
                   0, 580, 20, "Dep"},
        StoredCase{"BankChangeOfNonBankAsksTheCheckNumberToo",
                   "NB<Enter><Enter>100<Enter><Enter>0<Enter><Enter>5<Enter>1<Enter>12<Enter>0<Enter>", 2, 100, 1, 12,
                   0, 400, 20, "NB"},
        StoredCase{"BankChangeOfNonBankToADeposit",
                   "NB<Enter><Enter>100<Enter><Enter>0<Enter><Enter>5<Enter>2<Enter>0<Enter>0<Enter>", 2, 100, 2, 0, 0,
                   500, 120, "NB"},
        StoredCase{"BankChangeOfACheckToNonBankDropsItsNumber",
                   "C<Enter><Enter>10<Enter><Enter>1<Enter>12<Enter><Enter>5<Enter>0<Enter>0<Enter>", 2, 10, 0, 0, 0,
                   500, 20, "C"},
        StoredCase{"BankChangeBetweenBanksKeepsTheCheckNumber",
                   "C<Enter><Enter>10<Enter><Enter>1<Enter>12<Enter><Enter>5<Enter>2<Enter>0<Enter>", 2, 10, 2, 12, 0,
                   500, 10, "C"},
        StoredCase{"CheckNumberChangeReworksBalance",
                   "Dep<Enter><Enter>100<Enter><Enter>1<Enter>0<Enter><Enter>6<Enter>12<Enter>0<Enter>", 2, 100, 1,
                   12, 0, 400, 20, "Dep"},
        StoredCase{"ChangeOfDescriptionEditsThePresentText",
                   "Rent<Enter><Enter><Enter><Enter><Enter><Enter>1<Enter><End><Right><Right><Right><Right>al<Enter>0<Enter>",
                   2, 0, 0, 0, 0, 500, 20, "Rental"},
        StoredCase{"LeadingBlankThroughChange1IsStored",
                   "Rent<Enter><Enter><Enter><Enter><Enter><Enter>1<Enter><C-a><C-a><C-a><C-a> x<Enter>0<Enter>", 2, 0,
                   0, 0, 0, 500, 20, " x"},
        StoredCase{"ChangesAnswerOutOfRangeAskedAgain",
                   "C<Enter><Enter><Enter><Enter><Enter><Enter>8<Enter>-3<Enter>0<Enter>", 2, 0, 0, 0, 0, 500, 20, "C"},
        StoredCase{"AbandonStoresNothing", "C<Enter><Enter><Enter><Enter><Enter><Enter>-1<Enter>", 1, 0, 0, 0, 0, 0, 0,
                   ""},
        StoredCase{"LeadingBlankEndsEntering", " Rent<Enter>", 1, 0, 0, 0, 0, 0, 0, ""},
        StoredCase{"PrintCheckChoiceReturnsToTheChangesPrompt",
                   "C<Enter><Enter><Enter><Enter><Enter><Enter>-2<Enter>n0<Enter>", 2, 0, 0, 0, 0, 500, 20, "C"}),
    [](const ::testing::TestParamInfo<StoredCase>& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace tallybook::test

namespace tallybook::test {
namespace {

TEST_F(NewEntryTest, EmptyRegisterShowsNoLastEntryAndStoresRecordOneFromZeroBalances) {
    // No keys beyond the drive answer, so the screen stops at its first prompt and shows Record# 1
    // with no last entry above it.
    Enter("");
    EXPECT_EQ(TrimRight(t.row(1)), "");
    EXPECT_EQ(TrimRight(t.row(8)), " Enter Description.  Just Press Return To Exit.    Record# 1");
    EXPECT_EQ(TrimRight(t.row(12)), "menu line 1");
    EXPECT_EQ(TrimRight(t.row(25)), "");

    // A second program with no TRANSACT written shows what record 1 stores. A check of 25 on bank
    // 2 starts from zero balances and ends at -25.
    TestProgram second;
    LoadSmallBusiness(second.p);
    RunOnRegister(second, "Pay<Enter><Enter>25<Enter><Enter>2<Enter>9<Enter><Enter>0<Enter>", NewTransactionEntry);
    TransactionRecord r = StoredRecord(second, 1);
    EXPECT_EQ(r.bank1Balance, 0.0);
    EXPECT_EQ(r.bank2Balance, -25.0);
}

// The old balance shown is bank 2's 20, not bank 1's 500, and the new balance is 20 - 30.
TEST_F(NewEntryTest, CheckOnBank2ShowsOldBalanceWithCapitalB) {
    WriteRegister(t, {MakeTransaction(1, 2, "Opening", "", 0, 0, 1, 0, 500, 20)});
    Enter("Rent<Enter><Enter>30<Enter>3<Enter>2<Enter>1234<Enter>");
    EXPECT_EQ(TrimRight(t.row(5)), "5 Savings Bank");
    EXPECT_EQ(TrimRight(t.row(6)), "6 Check Number  1234 Old Balance       $20.00 New Balance      -$10.00");
}

TEST_F(NewEntryTest, EmptyLastRecordIsOverwrittenByTheNextEntry) {
    TransactionRecord empty = MakeTransaction(0, 0, "", "", 0, 0, 0, 0, 0, 0);
    WriteRegister(t, {MakeTransaction(1, 2, "Opening", "", 0, 0, 1, 0, 500, 20), empty});
    Enter("Next<Enter><Enter><Enter><Enter><Enter><Enter>0<Enter>");
    // Records are 80 bytes long, so 160 bytes means the empty second record was replaced rather
    // than a third one appended.
    EXPECT_EQ(t.readFile("TRANSACT").size(), 160u);
    EXPECT_EQ(StoredRecord(t, 2).description.substr(0, 4), "Next");
}

TEST_F(NewEntryTest, ContractorPagingShowsEachNameOnRow7) {
    Enter("C<Enter><Enter><Enter><Enter><Enter>-1<Enter>q");
    // 28 is the length of the visible text, so the rest of the 80-column row must be blank.
    EXPECT_EQ(t.row(7), "7 Contractor: 2 Bob Electric" + std::string(80 - 28, ' '));
}

// An amount too wide for its picture, then a narrow one: nothing of the wide one stays on row 3.
TEST_F(NewEntryTest, AmountRowKeepsNoTailOfAWiderAmount) {
    // The wide amount is entered first. Change 3 then enters 1.005, which rounds to 1.01, and the
    // shorter text must wipe the longer one.
    Enter("C<Enter><Enter>-99999999.99<Enter><Enter><Enter><Enter>3<Enter>1.005<Enter>");
    EXPECT_EQ(t.row(3), Padded("3            $1.01"));
}

// Tab and Esc typed into the payee are not stored: they would move or command the printer.
TEST_F(NewEntryTest, ControlKeysTypedIntoThePayeeAreNotStored) {
    // The payee becomes "Pay" + "e" + "e" once the Tab, Esc and Ctrl-G keys are dropped.
    const std::string keys = "C<Enter>Pay<Tab>e<Esc>e<C-g><Enter><Enter><Enter><Enter><Enter>";
    Enter(keys);
    EXPECT_EQ(TrimRight(t.row(2)), "2 Paid To: Payee");
    // The first run stopped at the changes prompt without storing anything, so this run stores
    // record 1 on the same register.
    Enter(keys + "0<Enter>");
    EXPECT_EQ(StoredRecord(t, 1).payee, "Payee                  ");
}

// With no contractor on file, -1 pages to none: the entry keeps no contractor.
TEST_F(NewEntryTest, ContractorScanWithNoContractorsLeavesNone) {
    t.p.contractors = ContractorNames{};
    // A blank bank answer skips the check number, so the negative contractor answer is the last
    // key.
    Enter("C<Enter><Enter><Enter><Enter><Enter>-1<Enter>");
    EXPECT_EQ(t.p.reg.current.contractorNumber, 0);
    EXPECT_EQ(TrimRight(t.row(7)), "");
    EXPECT_EQ(TrimRight(t.row(8)), "Changes? 0-None or enter number to change  -1 Abort Entry  -2 Print Check");
}

TEST_F(NewEntryTest, ClassLineShowsNameAndKindAndWipesALongerOldValue) {
    // Class 4 is chosen first, then change 4 picks class 2, whose shorter line must leave no trace
    // of the first.
    Enter("C<Enter><Enter><Enter>4<Enter><Enter><Enter>4<Enter>2<Enter>");
    EXPECT_EQ(TrimRight(t.row(4)), "4 Class: 2 Supplies  Expense");
}

// A typed amount is stored in whole cents, halves away from zero, in the first pass and through
// change 3 alike, and the balances are worked out from the rounded amount. A balance already in
// the register (here 500.005 on bank 1) is carried on as it stands.
TEST(NewEntryAmount, IsRoundedToWholeCentsWhenTyped) {
    // Worked example: 12.345 is stored as 12.35, and bank 1 becomes 500.005 + 12.35 = 512.355,
    // shown as $512.36 with the old balance shown as $500.01. For -2.675, the half goes away from
    // zero to -2.68.
    const struct {
        const char* keys;  // description, payee, amount, class, bank 1, deposit, no contractor...
        Money amount;
        Money bank1Balance;
        const char* row3;
        const char* row6;
    } cases[] = {
        {"A<Enter><Enter>12.345<Enter><Enter>1<Enter>0<Enter><Enter>", 12.35, 512.355,
         "3           $12.35", "6 Deposit Old balance      $500.01 New Balance      $512.36"},
        {"A<Enter><Enter>2.674<Enter><Enter>1<Enter>0<Enter><Enter>", 2.67, 502.675,
         "3            $2.67", "6 Deposit Old balance      $500.01 New Balance      $502.68"},
        {"A<Enter><Enter>-2.675<Enter><Enter>1<Enter>0<Enter><Enter>", -2.68, 497.325,
         "3           -$2.68", "6 Deposit Old balance      $500.01 New Balance      $497.33"},
        {"A<Enter><Enter>10<Enter><Enter>1<Enter>0<Enter><Enter>3<Enter>0.005<Enter>", 0.01, 500.015,
         "3            $0.01", "6 Deposit Old balance      $500.01 New Balance      $500.02"},
        {"A<Enter><Enter>10<Enter><Enter>1<Enter>0<Enter><Enter>3<Enter>19.999<Enter>", 20, 520.005,
         "3           $20.00", "6 Deposit Old balance      $500.01 New Balance      $520.01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        TestProgram t;
        LoadSmallBusiness(t.p);
        WriteRegister(t, {MakeTransaction(1, 2, "Opening", "", 0, 0, 1, 0, 500.005, 20)});
        RunOnRegister(t, c.keys, NewTransactionEntry);
        EXPECT_EQ(TrimRight(t.row(3)), c.row3);
        EXPECT_EQ(TrimRight(t.row(6)), c.row6);
        // The first run stops at the changes prompt so the rows can be read. The same keys plus 0
        // then store the entry as record 2.
        RunOnRegister(t, std::string(c.keys) + "0<Enter>", NewTransactionEntry);
        const TransactionRecord r = StoredRecord(t, 2);
        EXPECT_EQ(r.amount, c.amount);
        // The stored balance must equal the exact double sum of the old balance and the rounded
        // amount, so balances themselves are not rounded.
        EXPECT_EQ(r.bank1Balance, 500.005 + c.amount);
        // The decimal literal in the table may differ from that sum in its last bits, hence the
        // tolerance.
        EXPECT_NEAR(r.bank1Balance, c.bank1Balance, 1e-9);
        EXPECT_EQ(r.bank2Balance, 20.0);
    }
}

// A non-bank entry has an empty row 6 after changes of its amount, bank or check number, as in
// its first pass, and keeps both old balances.
TEST(NewEntryNonBank, RowSixStaysEmptyAfterEveryChange) {
    const struct {
        const char* name;
        const char* keys;
    } cases[] = {
        {"first pass", "NB<Enter><Enter>100<Enter><Enter>0<Enter><Enter>"},
        {"amount changed", "NB<Enter><Enter>100<Enter><Enter>0<Enter><Enter>3<Enter>50<Enter>"},
        {"bank changed to none", "NB<Enter><Enter>100<Enter><Enter>1<Enter>12<Enter><Enter>5<Enter>0<Enter>"},
        {"bank 0 again", "NB<Enter><Enter>100<Enter><Enter>0<Enter><Enter>5<Enter>0<Enter>"},
        {"check number changed", "NB<Enter><Enter>100<Enter><Enter>0<Enter><Enter>6<Enter>12<Enter>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        LoadSmallBusiness(t.p);
        WriteRegister(t, {MakeTransaction(1, 2, "Opening", "", 0, 0, 1, 77, 500, 20)});
        RunOnRegister(t, c.keys, NewTransactionEntry);
        EXPECT_EQ(TrimRight(t.row(5)), "5 Non Bank Transaction");
        EXPECT_EQ(t.row(6), std::string(80, ' '));
        EXPECT_EQ(TrimRight(t.row(8)), "Changes? 0-None or enter number to change  -1 Abort Entry  -2 Print Check");
        // With no bank, neither balance moves, whatever was changed before.
        EXPECT_EQ(t.p.reg.current.bank1Balance, 500.0);
        EXPECT_EQ(t.p.reg.current.bank2Balance, 20.0);
    }
}

}  // namespace
}  // namespace tallybook::test

namespace tallybook::test {
namespace {

// A balance another program stored at the very top of the MBF range (exponent FF, every mantissa
// bit set) is carried into the next entry: the register can still grow.
TEST(NewEntryAtTopOfRange, ABalanceAtTheTopOfTheMbfRangeIsCarriedOn) {
    TestProgram t;
    LoadSmallBusiness(t.p);
    WriteRegister(t, {MakeTransaction(1, 2, "Opening", "", 0, 0, 1, 0, 500, 20)});
    std::string bytes = t.readFile("TRANSACT");
    const std::string top = "\xFF\xFF\xFF\xFF\xFF\xFF\x7F\xFF";
    // The top value of the MBF range replaces record 1's bank 2 balance before the program reads
    // the register.
    bytes.replace(72, 8, top);  // bank 2 balance
    t.writeFile("TRANSACT", bytes);
    // The new entry is a check of 30 on bank 1, so bank 1 goes from 500 to 470 and bank 2 is
    // carried over unchanged.
    RunOnRegister(t, "Rent<Enter><Enter>30<Enter>3<Enter>1<Enter>12<Enter><Enter>0<Enter>", NewTransactionEntry);
    EXPECT_EQ(t.p.reg.recordCount, 2);
    TransactionRecord r = StoredRecord(t, 2);
    EXPECT_EQ(r.bank1Balance, 470.0);
    EXPECT_EQ(r.bank2Balance, std::ldexp(2.0 - std::ldexp(1.0, -52), 126));
    // The file's first 80 bytes, record 1, are byte for byte as written, so reading the register
    // did not rewrite the extreme value.
    EXPECT_EQ(t.readFile("TRANSACT").substr(0, 80), bytes);

    // A correction of that record writes its balance back as it was stored.
    RunOnRegister(t, "1<Enter>C3<Enter>2<Enter>", ViewTransaction);
    EXPECT_EQ(StoredRecord(t, 1).classNumber, 2);
    // Bytes 64 to 79 hold both balances, with bank 2's at 72. They must come back exactly as
    // stored after the rewrite.
    EXPECT_EQ(t.readFile("TRANSACT").substr(64, 16), bytes.substr(64, 16));
}

}  // namespace
}  // namespace tallybook::test
