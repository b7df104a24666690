#include "register/view_transaction.h"

#include <gtest/gtest.h>

#include "platform/mbf.h"
#include "register/new_entry.h"
#include "register/register_fixture.h"
#include "register/transaction_display.h"

namespace tallybook::test {
namespace {

struct ViewTest : ::testing::Test {
    TestProgram t;

    void SetUp() override {
        LoadSmallBusiness(t.p);
        t.p.today = TodayDate{5, 1, 1987};
    }

    void WriteTwelveRecords() { WriteRegister(t, TwelveRecords()); }

    // Opens the register on drive A and runs the view with the given keys.
    bool View(std::string_view keys) {
        return RunOnRegister(t, keys, ViewTransaction);
    }
};

TEST_F(ViewTest, RecordNumberOutsideTheRegisterIsAskedAgainOnTheNextRow) {
    WriteTwelveRecords();
    EXPECT_TRUE(View("0<Enter><Enter>13<Enter>"));
    EXPECT_EQ(TrimRight(t.row(1)), "View Transaction");
    EXPECT_EQ(TrimRight(t.row(2)), "Enter the number of the Transaction you want");
    EXPECT_EQ(TrimRight(t.row(3)), "Maximum Record is  12");
    EXPECT_EQ(TrimRight(t.row(4)), ">0_______<");
    EXPECT_EQ(TrimRight(t.row(5)), ">0_______<");
    EXPECT_EQ(TrimRight(t.row(6)), ">13______<");
    EXPECT_EQ(TrimRight(t.row(7)), ">________<");
}

TEST_F(ViewTest, NonBankDetailShowsNoBalancesAndTheContractor) {
    WriteTwelveRecords();
    View("10<Enter>");
    EXPECT_EQ(TrimRight(t.row(4)), "Class:  4 Owner draw Neither Expense or Revenue");
    EXPECT_EQ(TrimRight(t.row(5)), "Non Bank Transaction");
    EXPECT_EQ(TrimRight(t.row(6)), "");
    EXPECT_EQ(TrimRight(t.row(7)), "Contractor: 2 Bob Electric");
}

TEST_F(ViewTest, PagingPastEitherEndReturnsToTheSubMenu) {
    WriteTwelveRecords();
    EXPECT_FALSE(View("11<Enter>aA"));
    EXPECT_EQ(t.p.reg.currentRecordNumber, 12);
    EXPECT_FALSE(View("2<Enter>bb"));
    EXPECT_EQ(t.p.reg.currentRecordNumber, 1);
    View("5<Enter>bbA");
    EXPECT_EQ(TrimRight(t.row(1)).substr(0, 7), "Entry 4");
}

// A void (a bank entry with a negative check number) shows "VOID" and the number of the check
// it stands for wherever a check shows its number: row 6 of the view and of the new entry, the
// scan's summary and both printed forms. No check is offered for it: E in the view and -2 in the
// new entry leave the options and the changes prompt as they were.
TEST_F(ViewTest, VoidsShowVoidAndTheirNumber) {
    WriteRegister(t, {MakeTransaction(1, 2, "Opening", "", 0, 0, 1, 0, 500, 20),
                      MakeTransaction(1, 3, "VOID, spoiled check", "Ace", 45, 3, 2, -1043, 500, 20)});
    EXPECT_TRUE(View("2<Enter>E"));
    EXPECT_EQ(TrimRight(t.row(6)), "VOID Check Number  1043  Bank Balances     $500.00      $20.00");
    EXPECT_EQ(TrimRight(t.row(10)), "  A -  Read Next Record  B - Back D - Print on Paper  E- Print Check");
    EXPECT_EQ(t.row(8), Padded(""));
    EXPECT_EQ(t.printed(), "");

    EXPECT_TRUE(View("2<Enter>Dy"));
    EXPECT_NE(PrintedLines(t).find("\nVOID Check Number  1043  Bank Balances     $500.00      $20.00\n"),
              std::string::npos)
        << PrintedLines(t);

    t.p.reg.current = StoredRecord(t, 2);
    t.p.reg.current.description.resize(25, ' ');
    t.p.reg.current.payee.resize(23, ' ');
    ClearScreen(t.p.platform.screen);
    ShowTransactionSummary(t.p);
    EXPECT_EQ(TrimRight(t.row(2)), " 3  Rent                     2 Savings Bank VOID Check no. 1043");

    // The new entry: row 6 says what was typed, the balances stay, and -2 asks nothing.
    TestProgram entry;
    LoadSmallBusiness(entry.p);
    entry.p.today = TodayDate{5, 1, 1987};
    WriteRegister(entry, {MakeTransaction(1, 2, "Opening", "", 0, 0, 1, 0, 500, 20)});
    RunOnRegister(entry, "Spoiled<Enter><Enter>45<Enter>3<Enter>1<Enter>-1043<Enter><Enter>-2<Enter>",
                  NewTransactionEntry);
    EXPECT_EQ(TrimRight(entry.row(6)), "6 VOID Check Number  1043 Old balance      $500.00 New Balance      $500.00");
    EXPECT_EQ(TrimRight(entry.row(8)),
              "Changes? 0-None or enter number to change  -1 Abort Entry  -2 Print Check");
    EXPECT_EQ(entry.printed(), "");
}

TEST_F(ViewTest, EmptyRegisterGoesBackToTheSubMenu) {
    EXPECT_FALSE(View(""));
}

TEST_F(ViewTest, PrintOnPaperWritesTheFullRecord) {
    WriteTwelveRecords();
    View("12<Enter>Dy");
    EXPECT_EQ(t.printed(),
              "Office rent                                      Jan 5 Record Number 12 \r\n"
              "Paid To:  J Smith                \r\n"
              "            $45.60\r\n"
              "Class:  3 Rent Expense \r\n"
              "First National\r\n"
              "Check Number  1234 Check Cleared Bank Balances    $1200.00     $300.00\r\n");
    EXPECT_EQ(TrimRight(t.row(9)), " Options :     0 -  Return to Transaction Menu  C - Make Corrections");
}

TEST_F(ViewTest, PrintedRecordWordingForUnclearedChecksDepositsAndNonBank) {
    WriteTwelveRecords();
    View("12<Enter>C8<Enter>nDy11<Enter>");  // leaves record 12 uncleared
    t.printed();
    t.clearPrinted();
    View("12<Enter>DybDybDy");
    EXPECT_EQ(t.printed(),
              "Office rent                                      Jan 5 Record Number 12 \r\n"
              "Paid To:  J Smith                \r\n"
              "            $45.60\r\n"
              "Class:  3 Rent Expense \r\n"
              "First National\r\n"
              "Check Number  1234 Not Cleared Yet Bank Balances    $1200.00     $300.00\r\n"
              "Sales                                            Jan 4 Record Number 11 \r\n"
              "Paid To:                         \r\n"
              "           $200.00\r\n"
              "Class:  1 Sales Revenue \r\n"
              "First National\r\n"
              "DEPOSIT Bank Balances    $1245.60     $300.00\r\n"
              "Owner draw                                       Jan 3 Record Number 10 \r\n"
              "Paid To:  Me                     \r\n"
              "            $50.00\r\n"
              "Class:  4 Owner draw Neither Expense or Revenue \r\n"
              "Non Bank Transaction \r\n"
              "\r\n"
              "Contractor: 2 Bob Electric                  \r\n");
}

TEST_F(ViewTest, ClearedCorrectionRedrawsAndIsWritten) {
    WriteTwelveRecords();
    View("12<Enter>C8<Enter>n");
    EXPECT_EQ(TrimRight(t.row(6)), "Check Number  1234 Not Cleared  Bank Balances    $1200.00     $300.00");
    EXPECT_EQ(StoredRecord(t, 12).cleared, 'N');
    View("12<Enter>C8<Enter>Y");
    EXPECT_EQ(TrimRight(t.row(6)), "Check Number  1234 Check Cleared Bank Balances    $1200.00     $300.00");
    EXPECT_EQ(StoredRecord(t, 12).cleared, 'Y');
}

TEST_F(ViewTest, CheckNumberCorrectionRefusesZeroAndAbove10000) {
    WriteTwelveRecords();
    View("12<Enter>C4<Enter>0<Enter>10001<Enter>-40000<Enter>1235<Enter>");
    EXPECT_EQ(StoredRecord(t, 12).checkNumber, 1235);
    EXPECT_EQ(TrimRight(t.row(6)).substr(0, 19), "Check Number  1235 ");

    std::string before = t.readFile("TRANSACT");
    View("11<Enter>C4<Enter>");  // a deposit: nothing asked, the record written again unchanged
    EXPECT_EQ(t.readFile("TRANSACT"), before);
}

// The day and month corrections redraw the whole date part of row 1, whatever the width of the
// day before and after.
TEST_F(ViewTest, DayAndMonthCorrectionsRedrawTheDateOnRowOne) {
    WriteTwelveRecords();
    View("12<Enter>C6<Enter>32<Enter>31<Enter>C7<Enter>13<Enter>12<Enter>");
    TransactionRecord r = StoredRecord(t, 12);
    EXPECT_EQ(r.day, 31);
    EXPECT_EQ(r.month, 12);
    EXPECT_EQ(t.row(1).substr(49), Padded("Dec 31 Record Number 12").substr(0, 31));
    View("12<Enter>C6<Enter>31<Enter>C6<Enter>7<Enter>");
    EXPECT_EQ(t.row(1), Padded("Office rent" + std::string(38, ' ') + "Dec 7 Record Number 12"));
    EXPECT_EQ(StoredRecord(t, 12).day, 7);
}

// Corrections 1 and 2 open their field with the stored text: Return alone keeps it, and a text
// erased to nothing but blanks stores a blank as before.
TEST_F(ViewTest, DescriptionAndPayeeCorrectionsStartFromTheStoredText) {
    WriteTwelveRecords();
    const std::string before = t.readFile("TRANSACT");
    EXPECT_TRUE(View("12<Enter>C1<Enter><Enter>C2<Enter><Enter>"));
    EXPECT_EQ(t.readFile("TRANSACT"), before);
    EXPECT_EQ(t.row(1), Padded("1 Office rent" + std::string(36, ' ') + "Jan 5 Record Number 12"));
    EXPECT_EQ(TrimRight(t.row(2)), "2 Paid To: J Smith");
    EXPECT_EQ(TrimRight(t.row(9)), " Options :     0 -  Return to Transaction Menu  C - Make Corrections");

    View("12<Enter>C1<Enter>" + std::string(11, ' ') + "<Enter>C2<Enter>Jo<Enter>");
    EXPECT_EQ(StoredRecord(t, 12).description, std::string(25, ' '));
    EXPECT_EQ(StoredRecord(t, 12).payee, "JoSmith                ");
}

TEST_F(ViewTest, CorrectionMenuRefusesNineAndLeavesOnZero) {
    WriteTwelveRecords();
    View("12<Enter>C9<Enter>");
    EXPECT_EQ(TrimRight(t.row(9)), " 8-check cleared    AMOUNT and BANK may only be changed by an adjusting entry");
    EXPECT_EQ(TrimRight(t.row(10)), ">9_<");
    EXPECT_EQ(TrimRight(t.row(11)), ">__<");
    std::string before = t.readFile("TRANSACT");
    View("12<Enter>C<Enter>");
    EXPECT_EQ(TrimRight(t.row(9)), " Options :     0 -  Return to Transaction Menu  C - Make Corrections");
    EXPECT_EQ(t.readFile("TRANSACT"), before);
}

TEST_F(ViewTest, CorrectionsKeepAmountsBalancesAndBankAsStored) {
    WriteTwelveRecords();
    // Another program may store more precision than a double holds: the low bits of the amount.
    std::string bytes = t.readFile("TRANSACT");
    bytes[11 * 80 + 50] = 0x07;
    t.writeFile("TRANSACT", bytes);
    View("12<Enter>C2<Enter>New payee<Enter>C5<Enter>3<Enter>C3<Enter>2<Enter>");
    std::string after = t.readFile("TRANSACT");
    EXPECT_EQ(after.substr(11 * 80 + 50, 8), bytes.substr(11 * 80 + 50, 8));
    EXPECT_EQ(after.substr(11 * 80 + 63, 17), bytes.substr(11 * 80 + 63, 17));
    TransactionRecord r = StoredRecord(t, 12);
    EXPECT_EQ(r.payee, "New payee              ");
    EXPECT_EQ(r.contractorNumber, 3);
    EXPECT_EQ(r.classNumber, 2);
    EXPECT_EQ(after.substr(0, 11 * 80), bytes.substr(0, 11 * 80));
}

TEST_F(ViewTest, PrintCheckIsRefusedForDepositsAndNonBankEntries) {
    WriteTwelveRecords();
    View("11<Enter>E");
    EXPECT_EQ(TrimRight(t.row(8)), "");
    EXPECT_EQ(TrimRight(t.row(10)), "  A -  Read Next Record  B - Back D - Print on Paper  E- Print Check");
    EXPECT_EQ(t.printed(), "");
}

}  // namespace
}  // namespace tallybook::test

namespace tallybook::test {
namespace {

// Paging is a loop, not a chain of calls: fifty thousand records one by one end back at the
// sub-menu without exhausting the stack.
TEST(ViewPaging, FiftyThousandRecordsForwardOneAtATime) {
    constexpr int kRecords = 50000;
    TestProgram t;
    LoadSmallBusiness(t.p);
    TransactionBytes one = EncodeTransaction(MakeTransaction(1, 5, "Paging", "", 1, 1, 1, 0, 1, 0));
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(kRecords) * one.size());
    for (int i = 0; i < kRecords; ++i) bytes.append(reinterpret_cast<const char*>(one.data()), one.size());
    t.writeFile("TRANSACT", bytes);
    EXPECT_FALSE(RunOnRegister(t, "1<Enter>" + std::string(kRecords, 'a'), ViewTransaction));
    EXPECT_EQ(t.p.reg.currentRecordNumber, kRecords);
}

}  // namespace
}  // namespace tallybook::test
