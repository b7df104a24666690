/*
 * Tests the transaction sub-menu and the display helpers used by the entry and view screens. It
 * covers the menu screen and its record count, the summary lines of each kind of record, the
 * contractor list two to a row, and the contractor picker reached from a new entry or from a
 * correction. Each case loads the small-business tables into a fresh TestProgram, scripts the
 * keys, and checks screen rows, the cursor and the fields of p.reg.current. A run returning true
 * means the keys ran out while the program was still waiting for more.
 */
#include "register/transaction_menu.h"

#include <gtest/gtest.h>

#include "register/register_fixture.h"
#include "register/new_entry.h"
#include "register/transaction_display.h"
#include "register/view_transaction.h"

namespace tallybook::test {
namespace {

// The menu as first drawn on an empty register; rows 8 to 25 stay empty.
constexpr const char* kSubMenu =
    "Transaction Sub Menu                       Maximum Record Number 0\n"
    "\n"
    " 0 - return to main menu\n"
    "\n"
    " A - Enter New Transaction\n"
    " B - View Already Entered Transaction\n"
    " C - Scan Transactions\n";

TEST(TransactionMenu, EmptyRegisterShowsCountZeroAndIgnoresOtherKeys) {
    TestProgram t;
    LoadSmallBusiness(t.p);
    t.p.entry.newEntryPending = true;
    // A answers the drive question; D, 5 and x are not menu choices and leave the screen as drawn,
    // so the run ends still waiting.
    t.keys("AD5x");
    EXPECT_TRUE(t.run(TransactionMenu));
    EXPECT_EQ(Rows(t, 1, 25), std::string(kSubMenu) + std::string(18, '\n'));
    // Row 2 is written out as 80 spaces rather than left untouched.
    EXPECT_EQ(t.row(2), " " + std::string(79, ' '));
    // Showing the menu clears a pending new entry.
    EXPECT_FALSE(t.p.entry.newEntryPending);
    EXPECT_EQ(t.cursorRow(), 8);
}

TEST(TransactionMenu, CountGrowsWithEachStoredEntryAndEnterLeaves) {
    TestProgram t;
    LoadSmallBusiness(t.p);
    // Drive A, then A for a new entry; the heading's count follows each record stored.
    t.keys("AA" "One<Enter><Enter>5<Enter><Enter><Enter><Enter>0<Enter>"
           "Two<Enter><Enter>6<Enter><Enter><Enter><Enter>0<Enter><Enter>");
    EXPECT_TRUE(t.run(TransactionMenu));
    EXPECT_EQ(TrimRight(t.row(1)), "Transaction Sub Menu                       Maximum Record Number 2");
    t.keys("<Enter>");
    EXPECT_FALSE(t.run([](Program& p) {
        // The pushed A is read before the queued Enter and answers the drive question again. The
        // Enter then leaves the menu, so the run ends without waiting.
        p.platform.keyboard.terminal->script.push_front({Key{'A', 0}, false});
        TransactionMenu(p);
    }));
}

TEST(RecordDisplay, SummaryLinesForEachKindOfTransaction) {
    struct Case {
        const char* name;
        TransactionRecord record;
        bool balances;
        const char* expected;
    };
    TransactionRecord check = MakeTransaction(1, 5, "Office rent", "J Smith", 45.60, 3, 1, 1234, 1200, 300);
    check.description.resize(25, ' ');
    check.payee.resize(23, ' ');
    check.cleared = 'Y';
    TransactionRecord deposit = MakeTransaction(2, 15, "Sales", "", 250, 1, 2, 0, 0, 250);
    TransactionRecord nonBank = MakeTransaction(3, 1, "Draw", "", 10, 4, 0, 55, 0, 0);
    nonBank.contractorNumber = 2;
    TransactionRecord negative = MakeTransaction(1, 1, "Odd", "", 1, 0, 1, -5, 0, 0);
    TransactionRecord longClass = MakeTransaction(1, 1, "Long", "", 1, 5, 1, 0, 0, 0);
    // Each record is shown from row 1, and its lines are gathered up to the cursor row. A cleared
    // check names its number and Cleared, and a deposit with balances shown gets a third line with
    // both bank balances. Bank 0 prints NON BANK TRANSACTION and a contractor line. A negative
    // check number ends the line after the bank name, and a class name too long for its field
    // moves the bank part to the next line at column 30.
    const Case cases[] = {
        {"check", check, false,
         "Jan 5  Office rent               Paid To: J Smith                     $45.60\n"
         " 3  Rent                     1 First National Check no. 1234 Cleared\n"},
        {"deposit with balances", deposit, true,
         "Feb 15 Sales Paid To:     $250.00\n"
         " 1  Sales                    2 Savings Bank Deposit\n"
         " Bank Balances        $0.00     $250.00\n"},
        {"non-bank with contractor", nonBank, false,
         "Mar 1  Draw Paid To:      $10.00\n"
         " 4  Owner draw              NON BANK TRANSACTION\n"
         " Contractor 2  Bob Electric\n"},
        {"negative check number ends the line", negative, false,
         "Jan 1  Odd Paid To:       $1.00\n"
         " 0                           1 First National\n"},
        {"long class name pushes the bank part down", longClass, false,
         "Jan 1  Long Paid To:       $1.00\n"
         " 5  A class name well over twenty-three\n"
         "                             1 First National Deposit\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        LoadSmallBusiness(t.p);
        // Class 5 gets a name longer than the class field, for the last case.
        t.p.tables.classes.entries[5] = {"A class name well over twenty-three", 1};
        t.p.reg.current = c.record;
        t.p.showBankBalances = c.balances;
        ShowTransactionSummary(t.p);
        std::string shown;
        for (int r = 1; r < t.cursorRow(); ++r) shown += TrimRight(t.row(r)) + "\n";
        EXPECT_EQ(shown, c.expected);
    }
}

TEST(RecordDisplay, ContractorListTwoToARow) {
    TestProgram t;
    LoadSmallBusiness(t.p);
    t.p.contractors.contractorCount = 5;
    t.p.contractors.names[4] = "Dee Roofing";
    t.p.contractors.names[5] = "Eve Glass";
    ShowContractorList(t.p);
    // Odd numbers start at column 1 and even ones at column 40; an odd count leaves the last row
    // with one name, followed by a blank row.
    EXPECT_EQ(Rows(t, 1, 4),
              " 1 Ace Plumbing                         2 Bob Electric\n"
              " 3 Carla Painting                       4 Dee Roofing\n"
              " 5 Eve Glass\n"
              "\n");
    EXPECT_EQ(t.row(3).substr(32, 8), std::string(8, ' '));  // the closing blank at column 40
    EXPECT_EQ(t.cursorRow(), 4);

    // With no contractors the list is only the blank row, leaving the cursor on row 2.
    TestProgram none;
    ShowContractorList(none.p);
    EXPECT_EQ(none.cursorRow(), 2);
}

// The picker names its keys below the question, and Esc leaves it with no contractor, row 7
// blank: from a new entry and from the view's correction alike.
TEST(RecordDisplay, ContractorPickerShowsItsKeysAndEscChoosesNone) {
    const struct {
        const char* name;
        void (*screen)(Program&);
        const char* keys;
    } cases[] = {
        {"new entry", NewTransactionEntry, "C<Enter><Enter><Enter><Enter><Enter>-1<Enter>x"},
        {"correction", ViewTransaction, "1<Enter>C5<Enter>-1<Enter>x"},
    };
    for (const auto& c : cases) {
        TestProgram t;
        LoadSmallBusiness(t.p);
        WriteRegister(t, {MakeTransaction(1, 2, "Paint", "Carla", 120, 3, 2, 7, 460, 80, 'N', 3)});
        // The keys leave the picker open one letter past its first contractor, so row 7 shows
        // contractor 2.
        RunOnRegister(t, c.keys, c.screen);
        EXPECT_EQ(TrimRight(t.row(7)), "7 Contractor: 2 Bob Electric") << c.name;
        EXPECT_EQ(TrimRight(t.row(10)),
                  " Letter - Next Contractor   0 or Return - Take This One   Esc - No Contractor")
            << c.name;
        // The same keys followed by Esc end the picker with contractor 0 and clear row 7.
        RunOnRegister(t, std::string(c.keys) + "<Esc>", c.screen);
        EXPECT_EQ(t.p.reg.current.contractorNumber, 0) << c.name;
        EXPECT_EQ(TrimRight(t.row(7)), "") << c.name;
    }
}

TEST(RecordDisplay, StepThroughContractorsCyclesAndLeavesZeroWithoutContractors) {
    TestProgram t;
    LoadSmallBusiness(t.p);
    // Each letter steps to the next contractor and wraps after the last: from 1, three letters
    // come back to 1, and two letters then Enter take 3.
    t.keys("xyz");
    t.run(StepThroughContractors);
    EXPECT_EQ(TrimRight(t.row(7)), "7 Contractor: 1 Ace Plumbing");
    t.keys("xy<Enter>");
    t.run(StepThroughContractors);
    EXPECT_EQ(t.p.reg.current.contractorNumber, 3);

    // With no contractor on file there is nothing to page through: no contractor, no key read.
    TestProgram none;
    // Starting from -1 with no contractors on file, the number is set to 0 and row 7 stays blank.
    // The one scripted key stays unread, so the run ends without waiting.
    none.p.reg.current.contractorNumber = -1;
    none.keys("a");
    EXPECT_FALSE(none.run(StepThroughContractors));
    EXPECT_EQ(none.p.reg.current.contractorNumber, 0);
    EXPECT_EQ(TrimRight(none.row(7)), "");
    EXPECT_EQ(none.terminal.script.size(), 1u);
}

}  // namespace
}  // namespace tallybook::test
