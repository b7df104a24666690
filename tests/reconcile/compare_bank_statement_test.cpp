#include "reconcile/compare_bank_statement.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "reconcile/reconcile_fixture.h"
#include "app/main_menu.h"

namespace tallybook::test {
namespace {

// A text cut or filled with blanks to `width`, as a record field holds it.
std::string Field(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// Statement month, day, balance and account 1, the printer key, no, no and yes for checks 101,
// 102 and 103, payroll included, no for 501 and yes for 502.
std::string ExampleKeys(const std::string& statementBalance) {
    return "1<Enter>31<Enter>" + statementBalance + "<Enter>1<Enter> nnyyny";
}

struct ReconcileTest : ::testing::Test {
    TestProgram t;
    void SetUp() override { LoadSmallBusiness(t.p); }
};

// ---- The worked example ---------------------------------------------------------------------

struct ExampleCase {
    const char* statementBalance;
    const char* difference;
    const char* currentBalance;
};

class WorkedExample : public ReconcileTest, public ::testing::WithParamInterface<ExampleCase> {};

TEST_P(WorkedExample, SummaryOnScreenAndPaper) {
    t.writeFile("TRANSACT", RegisterBytes(ExampleRegister()));
    t.writeFile("Payck", ExamplePayroll());
    ASSERT_TRUE(Reconcile(t, ExampleKeys(GetParam().statementBalance)));  // waits below the summary

    const std::string summary =
        Summary({"$1000.00", "$150.00", "$50.00", "$1200.00", std::string("$") + GetParam().statementBalance + ".00",
                 GetParam().difference, "$300.00", "$100.00", "$40.00", GetParam().currentBalance});
    // 28 lines were written from the top: the first four have scrolled away.
    EXPECT_EQ(Rows(t, 12, 25), OnScreen(summary) + kPressAnyKey + "\n");
    EXPECT_EQ(PrintedLines(t),
              "Checks Not Cleared:\n"
              " 101  10 Jan" + Field("Seed order", 25) + Field("Green Supply", 23) + "     $100.00\n"
              " 102  20 Jan" + Field("Fuel", 25) + Field("Valley Oil", 23) + "      $50.00\n"
              "Payroll Check Number  501  15 Jan     $50.00\n"
              "\n" + summary);
}

INSTANTIATE_TEST_SUITE_P(Statements, WorkedExample,
                         ::testing::Values(ExampleCase{"1200", "$0.00", "$1200.00"},
                                           ExampleCase{"1190", "$10.00", "$1190.00"}));

TEST_F(ReconcileTest, OnlyTheAnsweredMarksChangeInFilesWrittenByAnotherProgram) {
    const std::string transact = WithForeignBytes(RegisterBytes(ExampleRegister()));
    const std::string payck = ExamplePayroll() + "tail";
    t.writeFile("TRANSACT", transact);
    t.writeFile("Payck", payck);
    ASSERT_TRUE(Reconcile(t, ExampleKeys("1200")));

    std::string register_ = transact;
    register_[4 * 80 + 62] = 'Y';  // check 103
    EXPECT_EQ(t.readFile("TRANSACT"), register_);
    std::string payroll = payck;
    payroll.replace(90 + 88, 2, "\x0A\xFE");  // check 502 stored as -502
    EXPECT_EQ(t.readFile("Payck"), payroll);
    // The extra bits read as the same amounts.
    EXPECT_EQ(Rows(t, 12, 23), OnScreen(Summary({"$1000.00", "$150.00", "$50.00", "$1200.00", "$1200.00",
                                                 "$0.00", "$300.00", "$100.00", "$40.00", "$1200.00"})));
}

// ---- Abandoned runs -------------------------------------------------------------------------

TEST_F(ReconcileTest, ARunStoppedHalfwayKeepsEveryAnswerGiven) {
    const std::string transact = RegisterBytes(ExampleRegister());
    const std::string payck = ExamplePayroll();
    t.writeFile("TRANSACT", transact);
    t.writeFile("Payck", payck);

    // Yes for check 101 and no for 102; the program stops at the question about 103.
    ASSERT_TRUE(Reconcile(t, "1<Enter>31<Enter>1200<Enter>1<Enter> yn"));
    std::string register_ = transact;
    register_[2 * 80 + 62] = 'Y';
    EXPECT_EQ(t.readFile("TRANSACT"), register_);
    EXPECT_EQ(t.readFile("Payck"), payck);
    EXPECT_EQ(t.row(5), " 25 Jan " + Field("Mower repair", 25) + Field("Ace Small Engine", 23) +
                            "     $100.00" + std::string(12, ' '));

    // A second run: 101 is no longer asked about; yes for 102 and 103, payroll included, yes for
    // 501; the program stops at the question about 502.
    CloseAllFiles(t.p.platform);
    ASSERT_TRUE(Reconcile(t, "1<Enter>31<Enter>1200<Enter>1<Enter> yyyy"));
    register_[3 * 80 + 62] = 'Y';
    register_[4 * 80 + 62] = 'Y';
    EXPECT_EQ(t.readFile("TRANSACT"), register_);
    std::string payroll = payck;
    payroll.replace(88, 2, "\x0B\xFE");  // -501
    EXPECT_EQ(t.readFile("Payck"), payroll);
}

struct ExitCase {
    const char* name;
    const char* keys;
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class StatementExit : public ReconcileTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(StatementExit, ZeroReturnsWithoutWritingAnything) {
    const std::string transact = RegisterBytes(ExampleRegister());
    t.writeFile("TRANSACT", transact);
    EXPECT_FALSE(Reconcile(t, GetParam().keys));
    EXPECT_EQ(t.readFile("TRANSACT"), transact);
    EXPECT_FALSE(std::filesystem::exists(t.dir.path / "Payck"));
    EXPECT_EQ(t.printed(), "");
}

INSTANTIATE_TEST_SUITE_P(Keys, StatementExit,
                         ::testing::Values(ExitCase{"month_0", "0<Enter>"},
                                           ExitCase{"enter_for_month", "<Enter>"},
                                           ExitCase{"month_13_then_0", "13<Enter>0<Enter>"},
                                           ExitCase{"day_0", "1<Enter>0<Enter>"},
                                           ExitCase{"day_32_then_0", "12<Enter>32<Enter>0<Enter>"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ReconcileTest, APrinterThatFailsIsReportedAtTheFirstQuestionWithNothingMarked) {
    const std::string transact = RegisterBytes(ExampleRegister());
    t.writeFile("TRANSACT", transact);
    Printer& printer = t.p.platform.printer;
    printer.sink = PrinterSink::SpoolFile;
    printer.target = t.dir.file("no-such-folder/spool");
    EXPECT_EQ(FailureCode([&] { Reconcile(t, ExampleKeys("1200")); }), errc::DeviceUnavailable);
    EXPECT_EQ(t.p.errorLocation, ErrorLocation::ReconcilePrintReport);
    EXPECT_EQ(t.readFile("TRANSACT"), transact);
}

// ---- The statement screen ---------------------------------------------------------------------

TEST_F(ReconcileTest, StatementScreenAsksAgainOnTheNextLine) {
    // Day 32 and account 3 are refused; the program waits for the printer.
    ASSERT_TRUE(Reconcile(t, KeysAfterDriveAnswer(ReadGolden("reconcile/golden/statement_entry.txt"))));
    EXPECT_EQ(t.cursorRow(), 24);
    EXPECT_EQ(t.printed(), "");  // nothing printed before the printer is ready
}

// ---- The register walk ------------------------------------------------------------------------

// Account 2 and a statement ending on December 15.
std::vector<TransactionRecord> DecemberRegister() {
    std::vector<TransactionRecord> r = {
        MakeTransaction(11, 3, "Opening deposit", "", 1000, 1, 2, 0, 0, 1000),
        MakeTransaction(11, 20, "Old check", "Old payee", 100, 2, 2, 11, 0, 900),
        MakeTransaction(12, 1, "Bank one check", "Someone", 300, 2, 1, 301, -300, 900),
        MakeTransaction(12, 5, "Transfer", "", 30, 4, 2, -5, -300, 900),
        MakeTransaction(12, 10, "Supplies", "Garden Mart", 60, 2, 2, 12, -300, 840),
        MakeTransaction(12, 15, "Customer deposit", "", 200, 1, 2, 0, -300, 1040),
        MakeTransaction(12, 15, "Bank one deposit", "", 999, 1, 1, 0, 699, 1040),
        MakeTransaction(12, 20, "Late check", "Valley Oil", 40, 2, 2, 13, 699, 1000),
        MakeTransaction(12, 12, "Back-dated check", "Hill Properties", 25, 3, 2, 14, 699, 975),
        MakeTransaction(1, 5, "New year deposit", "", 500, 1, 2, 0, 699, 1475),
        MakeTransaction(1, 6, "Transfer", "", 70, 4, 2, -6, 699, 1475),
        MakeTransaction(1, 7, "Bank one deposit", "", 999, 1, 1, 0, 1698, 1475),
    };
    r[1].cleared = 'Y';  // not asked about
    r[4].cleared = 'y';  // not "Y": asked about
    r[5].cleared = 'Y';  // a deposit on the last day is a reminder even when cleared
    return r;
}

// A voided check (the -5 transfer) never reached the bank: it is not asked about and adds to no
// sum, so the statement that agrees with the register shows no difference.
TEST_F(ReconcileTest, DecemberStatementOtherAccountVoidedCheckAndLastDayDeposit) {
    const std::string transact = RegisterBytes(DecemberRegister());
    t.writeFile("TRANSACT", transact);
    // Yes for the supplies; no payroll.
    ASSERT_TRUE(Reconcile(t, "12<Enter>15<Enter>1040<Enter>2<Enter> yn"));

    // The balance of the last-day deposit; the after-date sums take the late check, the
    // back-dated check and the January deposit, but neither the -6 transfer nor bank 1. The
    // current balance is bank 2's in the last record.
    const std::string summary = Summary({"$1040.00", "$0.00", "$0.00", "$1040.00", "$1040.00", "$0.00",
                                         "$500.00", "$65.00", "$0.00", "$1475.00"});
    EXPECT_EQ(Rows(t, 1, 20),
              " 10 Dec " + Field("Supplies", 25) + Field("Garden Mart", 23) + "      $60.00\n"
              " Has check cleared  Y/N  Y-Cleared  N-Not Cleared\n"
              " Deposits after statement date      $500.00\n"
              " Checks after statement date         $65.00\n"
              "  Are payroll checks written on this bank account Y/N\n"
              "  Put the payroll disk in the default disk drive then press Y else press N\n" +
                  OnScreen(summary) + kPressAnyKey + "\n");
    EXPECT_EQ(PrintedLines(t),
              "Checks Not Cleared:\n"
              " Deposit last day of period. Is it on bank statement?      $200.00\n"
              "\n" + summary);
    EXPECT_EQ(t.readFile("TRANSACT"), [&] {
        std::string r = transact;
        r[4 * 80 + 62] = 'Y';
        return r;
    }());
    EXPECT_FALSE(std::filesystem::exists(t.dir.path / "Payck"));
}

TEST_F(ReconcileTest, RecordsOfTheNextYearLieBeforeADecemberStatement) {
    t.writeFile("TRANSACT", RegisterBytes({
                                MakeTransaction(12, 20, "Snow plowing", "Ridge Farm", 50, 2, 1, 201, 950, 0),
                                MakeTransaction(1, 4, "Salt", "Valley Supply", 20, 2, 1, 202, 930, 0),
                                MakeTransaction(1, 9, "Deposit", "", 100, 1, 1, 0, 1030, 0),
                            }));
    // Yes for the December check, no for the January one; payroll included with no Payck file.
    ASSERT_TRUE(Reconcile(t, "12<Enter>31<Enter>1000<Enter>1<Enter> yny"));
    EXPECT_EQ(TrimRight(t.row(3)), " 4 Jan " + Field("Salt", 25) + Field("Valley Supply", 23) + "      $20.00");
    EXPECT_EQ(Rows(t, 5, 10),
              " Deposits after statement date        $0.00\n"
              " Checks after statement date          $0.00\n"
              "  Are payroll checks written on this bank account Y/N\n"
              "  Put the payroll disk in the default disk drive then press Y else press N\n"
              "Payroll Checks Not Cashed        $0.00\n"
              " Bank Balance on Computer Statement Date    $1030.00\n");
    EXPECT_EQ(TrimRight(t.row(15)), " Bank Statement                             $1000.00");
    EXPECT_EQ(TrimRight(t.row(16)), " Difference, Should be Zero                   $50.00");
    EXPECT_EQ(TrimRight(t.row(21)), " Current Balance if no difference            $980.00");
    EXPECT_TRUE(std::filesystem::exists(t.dir.path / "Payck"));
    EXPECT_EQ(t.readFile("Payck"), "");
}

TEST_F(ReconcileTest, NoRecordOfTheAccountBeforeTheStatementDateGivesABalanceOf0) {
    t.writeFile("TRANSACT", RegisterBytes({
                                MakeTransaction(1, 1, "Savings deposit", "", 100, 1, 2, 0, 0, 100),
                                MakeTransaction(1, 10, "Deposit", "", 500, 1, 1, 0, 500, 100),
                            }));
    ASSERT_TRUE(Reconcile(t, "1<Enter>5<Enter>0<Enter>1<Enter> n"));
    EXPECT_EQ(Rows(t, 5, 16), OnScreen(Summary({"$0.00", "$0.00", "$0.00", "$0.00", "$0.00", "$0.00",
                                                "$500.00", "$0.00", "$0.00", "$500.00"})));
}

// ---- The payroll walk -------------------------------------------------------------------------

TEST_F(ReconcileTest, PayrollWalkPassesOverClearedChecksAndSumsEveryLaterRecord) {
    const std::string payck = PayrollRecord(1, 15, -501, 100, 1) +  // cleared before
                              PayrollRecord(1, 20, 0, 200, 2) +     // no check
                              PayrollRecord(1, 31, 502, 300, 3) +   // asked: not cleared
                              PayrollRecord(2, 1, 503, 400, 4) +    // the first after the date
                              PayrollRecord(1, 30, -504, 500, 5) +  // later records count
                              PayrollRecord(2, 10, 0, 600, 6) +     // whatever their numbers
                              "short";
    t.writeFile("Payck", payck);
    ASSERT_TRUE(Reconcile(t, "1<Enter>31<Enter>0<Enter>1<Enter> yn"));

    // The payroll after the date is shown; the register, where a payroll run is a check, has
    // already taken it off the current balance.
    const std::string summary = Summary({"$0.00", "$0.00", "$300.00", "$300.00", "$0.00", "$300.00",
                                         "$0.00", "$0.00", "$1500.00", "-$300.00"});
    EXPECT_EQ(Rows(t, 1, 19),
              " Deposits after statement date        $0.00\n"
              " Checks after statement date          $0.00\n"
              "  Are payroll checks written on this bank account Y/N\n"
              "  Put the payroll disk in the default disk drive then press Y else press N\n"
              "Check Number  502  31 Jan     $300.00\n"
              " Has Check Cleared  Y/N   Y - Cleared  N - Not Cleared\n"
              "Payroll Checks Not Cashed      $300.00\n" +
                  OnScreen(summary));
    EXPECT_EQ(PrintedLines(t),
              "Checks Not Cleared:\n"
              "Payroll Check Number  502  31 Jan    $300.00\n"
              "\n" + summary);
    EXPECT_EQ(t.readFile("Payck"), payck);

    // The next run leaves the payroll checks out: both payroll sums are 0 again.
    CloseAllFiles(t.p.platform);
    ASSERT_TRUE(Reconcile(t, "1<Enter>31<Enter>0<Enter>1<Enter> n"));
    EXPECT_EQ(Rows(t, 5, 16), OnScreen(Summary({"$0.00", "$0.00", "$0.00", "$0.00", "$0.00", "$0.00",
                                                "$0.00", "$0.00", "$0.00", "$0.00"})));
}

// ---- From the main menu -------------------------------------------------------------------------

// The summary stays on the screen until a key is pressed; a key typed before the prompt is
// thrown away. Then the main menu, which has closed the files.
TEST_F(ReconcileTest, MainMenuChoiceBRunsTheReconciliationAndWaitsBelowTheSummary) {
    t.writeFile("TRANSACT", RegisterBytes(ExampleRegister()));
    t.writeFile("Payck", ExamplePayroll());
    t.keys("b");
    t.keys("A" + ExampleKeys("1200") + "{x}");
    ASSERT_TRUE(t.run(MainMenu));
    EXPECT_EQ(TrimRight(t.row(23)), " Current Balance if no difference           $1200.00");
    EXPECT_EQ(TrimRight(t.row(24)), " Press any key to continue");
    EXPECT_EQ(t.cursorRow(), 25);
    EXPECT_NE(PrintedLines(t).find(" Current Balance if no difference           $1200.00\n"),
              std::string::npos);

    CloseAllFiles(t.p.platform);
    TestProgram again;
    LoadSmallBusiness(again.p);
    again.writeFile("TRANSACT", RegisterBytes(ExampleRegister()));
    again.writeFile("Payck", ExamplePayroll());
    again.keys("b");
    again.keys("A" + ExampleKeys("1200") + "x");
    ASSERT_TRUE(again.run(MainMenu));  // waits at the main menu again
    EXPECT_EQ(TrimRight(again.row(1)), " TALLYBOOK-PRO");
    EXPECT_EQ(again.cursorRow(), 12);
    EXPECT_FALSE(IsOpen(again.p.platform.files.transact));
    EXPECT_FALSE(IsOpen(again.p.platform.files.payck));
}

}  // namespace
}  // namespace tallybook::test
