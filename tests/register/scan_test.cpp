#include "register/scan_transactions.h"

#include <gtest/gtest.h>

#include <vector>

#include "register/class_report.h"
#include "register/register_fixture.h"

namespace tallybook::test {
namespace {

// The lowest "total " line on the screen.
std::string LastTotalLine(const TestProgram& t) {
    for (int r = kScreenRows; r >= 1; --r) {
        if (t.row(r).starts_with("total ")) return TrimRight(t.row(r));
    }
    return "";
}

struct ScanTest : ::testing::Test {
    TestProgram t;

    void SetUp() override {
        LoadSmallBusiness(t.p);
        t.p.today = TodayDate{5, 1, 1987};
    }

    // Opens the register on drive A and scans with the given keys. Returns true when the keys ran
    // out while the program waited, false when the scan went back to the sub-menu.
    bool Scan(std::string_view keys) {
        return RunOnRegister(t, keys, ScanTransactions);
    }
};

// ---- The start question ----------------------------------------------------------------------

struct StartCase {
    const char* name;
    int records;     // first records of FiveRecords() written to the register
    const char* keys;
    bool returned;   // the scan went back to the sub-menu
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class ScanStart : public ScanTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(ScanStart, OutOfRangeStartsOverAndZeroReturns) {
    const StartCase& c = GetParam();
    std::vector<TransactionRecord> all = FiveRecords();
    WriteRegister(t, std::vector<TransactionRecord>(all.begin(), all.begin() + c.records));
    EXPECT_EQ(Scan(c.keys), !c.returned);
    if (c.returned) return;
    // Asked anew on a cleared screen, with nothing left of the earlier answers.
    std::string expected = "Maximum Record  " + std::to_string(c.records) +
                           "\n Enter the record number you want to start at.   0 - return\n>________<\n" +
                           std::string(22, '\n');
    EXPECT_EQ(t.screen(), expected);
    EXPECT_EQ(t.cursorRow(), 3);
    EXPECT_EQ(t.cursorColumn(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Scan, ScanStart,
    ::testing::Values(StartCase{"EmptyRegisterAsksAnewForOne", 0, "1<Enter>", false},
                      StartCase{"EmptyRegisterAsksAnewForNegative", 0, "-1<Enter>", false},
                      StartCase{"EmptyRegisterTakesZero", 0, "1<Enter>0<Enter>", true},
                      StartCase{"EmptyRegisterTakesEnterAlone", 0, "<Enter>", true},
                      StartCase{"AboveRecordCountAsksAnew", 5, "6<Enter>", false},
                      StartCase{"ZeroReturns", 5, "0<Enter>", true}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// ---- Filters, with the paper listing ------------------------------------------------------------

struct FilterCase {
    const char* name;
    const char* filterKeys;  // the answer to the filter question and its number
    std::vector<int> listed;
    const char* totalLine;
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class ScanFilter : public ScanTest, public ::testing::WithParamInterface<FilterCase> {};

// The summary lines of FiveRecords() on paper, the texts padded to their fields as the scan reads
// them, without the bank balances.
const char* const kPrintedSummaries[] = {
    "Jan 2  Opening deposit           Paid To:                            $500.00\r\n"
    " 1  Sales                    1 First National Deposit\r\n",
    "Jan 3  Printer paper             Paid To: Office Depot                $40.00\r\n"
    " 2  Supplies                 1 First National Check no. 101 Not Cleared\r\n",
    "Jan 4  Transfer in               Paid To:                            $200.00\r\n"
    " 0                           2 Savings Bank Deposit\r\n",
    "Jan 5  Owner draw                Paid To: Owner                       $75.00\r\n"
    " 4  Owner draw              NON BANK TRANSACTION \r\n",
    "Jan 6  House painting            Paid To: Carla                      $120.00\r\n"
    " 3  Rent                     2 Savings Bank Check no. 7 Cleared\r\n"
    " Contractor 3  Carla Painting                \r\n",
};

// The paper listing holds the summary of each listed record, then the "Total: " line; the screen
// ends with the total and the options.
TEST_P(ScanFilter, ListsMatchingRecordsOnPaperAndScreen) {
    const FilterCase& c = GetParam();
    WriteRegister(t, FiveRecords());
    EXPECT_TRUE(Scan(std::string("1<Enter>n") + c.filterKeys + "B"));

    std::string expected;
    for (int n : c.listed) expected += kPrintedSummaries[n - 1];
    expected += "Total: " + std::string(c.totalLine).substr(6) + "\r\n";
    EXPECT_EQ(t.printed(), expected);

    EXPECT_NE(t.screen().find("\n" + std::string(c.totalLine) +
                              "\nA-Continue Scanning 0-Stop B-Show Subtotals C-Print Subtotals D-View last\n"),
              std::string::npos);
    EXPECT_EQ(t.p.reg.currentRecordNumber, 0);
    EXPECT_FALSE(t.p.showBankBalances);
}

INSTANTIATE_TEST_SUITE_P(
    Scan, ScanFilter,
    ::testing::Values(FilterCase{"AllRecords", "0", {1, 2, 3, 4, 5}, "total      $935.00"},
                      FilterCase{"BankZeroIsNonBank", "A0<Enter>", {4}, "total       $75.00"},
                      FilterCase{"BankTwo", "A2<Enter>", {3, 5}, "total      $320.00"},
                      FilterCase{"ClassZeroIsWithoutClass", "B0<Enter>", {3}, "total      $200.00"},
                      FilterCase{"ClassThree", "B3<Enter>", {5}, "total      $120.00"},
                      FilterCase{"ContractorZeroIsWithoutContractor", "C0<Enter>", {1, 2, 3, 4}, "total      $815.00"},
                      FilterCase{"ContractorThree", "C3<Enter>", {5}, "total      $120.00"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Each filter's questions: a number out of range is asked again in a fresh field on the next row,
// without the question.
TEST_F(ScanTest, BankFilterAsksAgainBelowTheQuestionAndShowsBalances) {
    WriteRegister(t, FiveRecords());
    EXPECT_TRUE(RunGoldenOnRegister(t, "register/golden/scan_bank_filter.txt", ScanTransactions));
    EXPECT_TRUE(t.p.showBankBalances);
    EXPECT_EQ(t.printed(), "");
}

// Class 0 amounts count in the deposit and check totals but in no class total.
TEST_F(ScanTest, ClassZeroAddsToNoClassTotal) {
    WriteRegister(t, FiveRecords());
    EXPECT_TRUE(Scan("1<Enter>nB0<Enter>AB"));
    // Odd classes from column 1, even ones from column 40.
    auto pair = [](std::string left, const std::string& right) { return left.append(39 - left.size(), ' ') + right; };
    EXPECT_NE(t.screen().find(pair("Sales       $0.00", "Supplies       $0.00") + "\n" +
                              pair("Rent       $0.00", "Owner draw       $0.00") + "\n" +
                              "Total Deposits, Withdraws, Change      $200.00       $0.00     $200.00\n"),
              std::string::npos);
}

// A bank entry that runs against its class's kind counts negated in the class totals: a deposit
// into an expense class is a refund, a check from a revenue class pays a customer back. Non-bank
// entries and classes of neither kind add as they are. A voided check (a bank entry numbered
// below 0) is listed, with "VOID" and its number, but moved no money: it counts in no total, the
// listed one included. A non-bank entry is never a void, whatever number it carries.
TEST_F(ScanTest, RefundsLowerTheirClassAndVoidsCountInNoTotal) {
    WriteRegister(t, {MakeTransaction(1, 2, "Lawn contract", "", 1000, 1, 1, 0, 1000, 0),
                      MakeTransaction(1, 3, "Overbilled, paid back", "Customer", 50, 1, 1, 101, 950, 0),
                      MakeTransaction(1, 4, "Seed", "Garden Mart", 300, 2, 1, 102, 650, 0),
                      MakeTransaction(1, 5, "Returned seed", "Garden Mart", 75, 2, 2, 0, 650, 75),
                      MakeTransaction(1, 6, "Gloves, own card", "", 20, 2, 0, 0, 650, 75),
                      MakeTransaction(1, 7, "Owner draw", "Owner", 200, 4, 1, 103, 450, 75),
                      MakeTransaction(1, 8, "Owner puts back", "", 100, 4, 1, 0, 550, 75),
                      MakeTransaction(1, 9, "VOID, spoiled check", "", 400, 3, 1, -104, 550, 75),
                      MakeTransaction(1, 10, "Rent share, own card", "", 10, 3, 0, -104, 550, 75),
                      MakeTransaction(1, 11, "Stamps, petty cash", "", 18.40, 2, 0, 105, 550, 75)});
    EXPECT_TRUE(Scan("1<Enter>n0AB"));
    EXPECT_NE(t.screen().find("Jan 9  VOID, spoiled check"), std::string::npos) << t.screen();
    EXPECT_NE(t.screen().find(" 3  Rent                     1 First National VOID Check no. 104\n"), std::string::npos)
        << t.screen();
    EXPECT_EQ(LastTotalLine(t), "total     $1773.40");
    // Deposits and checks are the banks' money: the three non-bank entries (20.00, 10.00 and
    // 18.40, whatever check number they carry) count in their classes and in neither of them.
    auto pair = [](std::string left, const std::string& right) { return left.append(39 - left.size(), ' ') + right; };
    EXPECT_NE(t.screen().find(pair("Sales     $950.00", "Supplies     $263.40") + "\n" +
                              pair("Rent      $10.00", "Owner draw     $300.00") + "\n" +
                              "Total Deposits, Withdraws, Change     $1175.00     $550.00     $625.00\n"),
              std::string::npos)
        << t.screen();

    EXPECT_TRUE(Scan("1<Enter>n0AC "));
    EXPECT_EQ(PrintedLines(t),
              " 1  Sales                    $950.00             Revenue\n"
              " 2  Supplies                 $263.40             Expense\n"
              " 3  Rent                      $10.00             Expense\n"
              " 4  Owner draw               $300.00             Not Expense or Revenue\n"
              "\n"
              " Total Revenue         $950.00\n"
              " Total Deductions      $273.40\n"
              " Profit or Loss        $676.60\n"
              "\n"
              " Neither Revenue or Expense      $300.00\n"
              "\n"
              " Total Deposits      $1175.00\n"
              " Total Checks         $550.00\n"
              "\n");
}

// ---- Where the listing starts and stops ---------------------------------------------------------

// A key waiting after a listed record pauses the listing; the key itself answers nothing. After
// A the listing goes on with the next record, and a second key typed with the A is dropped
// rather than pausing again at once.
TEST_F(ScanTest, KeyPausesAndContinueGoesOnWithTheNextRecord) {
    WriteRegister(t, FiveRecords());
    EXPECT_TRUE(RunGoldenOnRegister(t, "register/golden/scan_pause_continue.txt", ScanTransactions));
    EXPECT_EQ(t.p.reg.currentRecordNumber, 0);
    EXPECT_EQ(t.keysWaiting(), 0u);
}

// Records the filter passes over never look at the keyboard: a key typed before the listing takes
// effect after the first record that is listed.
TEST_F(ScanTest, KeyTakesEffectOnlyAfterTheNextListedRecord) {
    WriteRegister(t, FiveRecords());
    EXPECT_FALSE(Scan("1<Enter>nA2<Enter>A{x}0"));
    EXPECT_EQ(t.p.reg.currentRecordNumber, 3);
    EXPECT_NE(t.screen().find("Transfer in"), std::string::npos);
    EXPECT_EQ(t.screen().find("House painting"), std::string::npos);
    EXPECT_EQ(LastTotalLine(t), "total      $200.00");
}

// Passing the end and going on lists from record 1 again with the listed total back at 0, while
// the deposit, check and class totals keep adding: the second report shows every class doubled.
TEST_F(ScanTest, ContinuePastTheEndStartsAgainAndKeepsTheOtherTotals) {
    WriteRegister(t, FiveRecords());
    EXPECT_TRUE(RunGoldenOnRegister(t, "register/golden/scan_report_two_passes.txt", ScanTransactions));
    EXPECT_EQ(LastTotalLine(t), "total      $935.00");
}

// Deductions above revenue give a negative profit; a class name longer than 20 characters puts
// its amount on the next line; a class of no known kind still ends its line and counts in no
// group.
// (The report itself: register/golden/scan_report_loss.txt.)
TEST_F(ScanTest, ReportWithLossLongNameAndClassOfNoKind) {
    LossReportClasses(t.p.tables);
    t.keys(ReadGolden("register/golden/scan_report_loss.txt").keys);
    EXPECT_FALSE(t.run(PrintLossReport));
    EXPECT_EQ(TrimRight(t.row(1)), " Make sure your printer is on with paper ready");
}

// ---- The view at the record reached -------------------------------------------------------------

struct ViewCase {
    const char* name;
    const char* keys;
    long record;
};

void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

class ScanView : public ScanTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ScanView, ShowsTheRecordReached) {
    WriteRegister(t, FiveRecords());
    Scan(GetParam().keys);
    EXPECT_EQ(t.p.reg.currentRecordNumber, GetParam().record);
    EXPECT_EQ(TrimRight(t.row(1).substr(49)), "Jan " + std::to_string(GetParam().record + 1) + " Record Number " +
                                                   std::to_string(GetParam().record));
}

INSTANTIATE_TEST_SUITE_P(Scan, ScanView,
                         ::testing::Values(ViewCase{"AfterAPauseTheRecordListedLast", "2<Enter>n0A{x}D", 2},
                                           ViewCase{"AfterTheEndTheLastRecord", "1<Enter>n0AD", 5}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace tallybook::test

namespace tallybook::test {
namespace {

// ---- The scroll-back at the prompt --------------------------------------------------------------

// A 20,000-record register lists far too fast to read; at the end prompt the user scrolls back.
// Each record is two screen lines, "Mar 15 Entry n ..." and its class line, so that line 8 of the
// listing (after the seven lines of questions) is record 1 and line 8 + 2(n - 1) is record n; the
// last record ends on line 40007, "total " is line 40008 and the prompt line 40009. The history
// keeps the last 20,000 rows that scrolled off; the 24 rows still on the screen follow them.
struct ScrollBackTest : ::testing::Test {
    static constexpr int kRecords = 20000;
    static constexpr const char* kPrompt =
        "A-Continue Scanning 0-Stop B-Show Subtotals C-Print Subtotals D-View last";
    TestProgram t;

    void SetUp() override {
        LoadSmallBusiness(t.p);
        std::vector<TransactionRecord> records;
        for (int n = 1; n <= kRecords; ++n) {
            records.push_back(MakeTransaction(3, 15, "Entry " + std::to_string(n), "", 1, 1, 1, 0, n, 0));
        }
        WriteRegister(t, records);
    }

    bool ScanThenKeys(std::string_view keys) { return RunOnRegister(t, "1<Enter>n0A" + std::string(keys), ScanTransactions); }

    // The start of a record's first listed line.
    static std::string RecordLine(int n) {
        std::string description = "Entry " + std::to_string(n);
        return "Mar 15 " + description + std::string(25 - description.size(), ' ') + " Paid To:";
    }
};

TEST_F(ScrollBackTest, PagesBackThroughTheListingAndShowsWhereItStands) {
    ScanThenKeys("");
    const std::string atPrompt = t.screen();
    EXPECT_EQ(TrimRight(t.row(24)), kPrompt);

    // PgUp from the prompt: the page above the last 23 lines (39987-40009).
    ScanThenKeys("<PgUp>");
    EXPECT_EQ(TrimRight(t.row(24)), " Lines 39964-39986 of 40009 (kept from 19986)   Up Down PgUp PgDn Home End");
    EXPECT_EQ(TrimRight(t.row(25)), kPrompt);
    EXPECT_EQ(t.row(1).substr(0, 41), RecordLine(19979));  // line 39964
    EXPECT_EQ(t.row(23).substr(0, 41), RecordLine(19990));  // line 39986
    EXPECT_EQ(t.cursorRow(), 25);

    // Home: the oldest line kept; Up goes no higher; PgDn and Down go on from there.
    ScanThenKeys("<PgUp><Home><Up>");
    EXPECT_EQ(TrimRight(t.row(24)), " Lines 19986-20008 of 40009 (kept from 19986)   Up Down PgUp PgDn Home End");
    EXPECT_EQ(t.row(1).substr(0, 41), RecordLine(9990));
    ScanThenKeys("<Home><PgDn><Down>");
    EXPECT_EQ(TrimRight(t.row(24)).substr(0, 27), " Lines 20010-20032 of 40009");
    EXPECT_EQ(t.row(1).substr(0, 41), RecordLine(10002));

    // Up from the prompt shows the last 23 lines, ending with the total and the prompt.
    ScanThenKeys("<Up>");
    EXPECT_EQ(TrimRight(t.row(23)), kPrompt);
    EXPECT_EQ(TrimRight(t.row(22)), "total    $20000.00");

    // Down past the last line, and End, give back the screen as it was at the prompt.
    ScanThenKeys("<Up><Down>");
    EXPECT_EQ(t.screen(), atPrompt);
    ScanThenKeys("<PgUp><PgUp><End>");
    EXPECT_EQ(t.screen(), atPrompt);
}

// Keys the prompt ignores leave the view in place; a key that answers the prompt puts the screen
// back first and then does what the prompt says.
TEST_F(ScrollBackTest, AnyOtherKeyAnswersThePrompt) {
    ScanThenKeys("<PgUp>5<Right>");
    EXPECT_EQ(TrimRight(t.row(24)).substr(0, 27), " Lines 39964-39986 of 40009");

    ScanThenKeys("");
    const std::string atPrompt = Rows(t, 6, 24);
    ScanThenKeys("<PgUp>B");
    // The subtotals (two rows of classes, the totals line, an empty line) and the prompt again
    // follow the screen as it was at the prompt, which has moved up five rows.
    EXPECT_EQ(Rows(t, 1, 19), atPrompt);
    EXPECT_EQ(TrimRight(t.row(20)).substr(0, 5), "Sales");
    EXPECT_EQ(TrimRight(t.row(24)), kPrompt);

    EXPECT_FALSE(ScanThenKeys("<PgUp><PgUp>0"));  // back to the sub-menu
}

// A listing shorter than the view shows from its first line; nothing has scrolled off.
TEST_F(ScanTest, ScrollBackOfAShortListingStartsAtItsFirstLine) {
    WriteRegister(t, FiveRecords());
    Scan("1<Enter>n0A<Up>");
    EXPECT_EQ(TrimRight(t.row(1)), "Maximum Record  5");
    EXPECT_EQ(TrimRight(t.row(24)), " Lines 1-20 of 20   Up Down PgUp PgDn Home End");
    EXPECT_EQ(TrimRight(t.row(21)), "");
}

}  // namespace
}  // namespace tallybook::test
