#include "app/start_up.h"

#include <gtest/gtest.h>

#include <string>

#include "register/register_fixture.h"
#include "support/harness.h"
#include "support/program_screens.h"

namespace tallybook {
namespace {

using test::kMainMenu;
using test::kSplash;
using test::MainMenuScreen;
using test::Padded;
using test::Rows;
using test::TestProgram;
using test::SplashScreen;
using test::TrimRight;

constexpr const char* kMonthList =
    "Enter the month\n"
    "1-January  2-February  3-March       4-April    5-May       6-June\n"
    "7-July     8-August    9-September  10-October 11-November 12-December\n";

// The files of a small business on drive A.
void WriteBusinessFiles(TestProgram& t) {
    t.writeFile("CLASS", "3\r\n\"Rent, shop\",1,0\r\nSales,2,0\r\nDraw,3,0\r\n");
    t.writeFile("BANK", "2\r\nChecking,0,0\r\nSavings,0,0\r\n");
    std::string screen;
    for (int i = 1; i <= 12; ++i) screen += "\" menu " + std::to_string(i) + "\"\r\n";
    t.writeFile("SCREEN", screen);
    std::string contract(118, ' ');
    contract.replace(0, 12, "Ace Plumbing");
    contract.replace(110, 8, std::string(8, '\0'));
    t.writeFile("CONTRACT", contract);
}

// A small business on drive A; the date is 5 Jan 1987.
struct StartUpTest : ::testing::Test {
    TestProgram t;
    StartUpTest() { WriteBusinessFiles(t); }
    bool start(const char* keys) {
        t.keys(keys);
        return t.run(StartUp);
    }
};

TEST_F(StartUpTest, SplashScreenWaitsForAKey) {
    EXPECT_TRUE(start(""));
    EXPECT_EQ(Rows(t, 1, 25), SplashScreen());
    EXPECT_EQ(t.row(1), Padded("                  TALLYBOOK-PRO  MAIN PROGRAM "));
    EXPECT_EQ(t.row(4), Padded("       Make sure the program disk is in the default disk drive "));
    EXPECT_EQ(t.row(6), Padded("                 Then press any key to continue "));
    EXPECT_EQ(t.cursorRow(), 7);
    EXPECT_EQ(t.p.tables.monthNames[1], "Jan");
    EXPECT_EQ(t.p.tables.errorNames[53], "FILE NOT FOUND ");
}

TEST_F(StartUpTest, AKeyLoadsTheTablesAndAsksWhetherTheDateIsCorrect) {
    EXPECT_TRUE(start("{x}"));  // typed ahead: the splash takes it at once
    EXPECT_EQ(t.row(1), Padded(" 5 Jan 1987 "));
    EXPECT_EQ(Rows(t, 2, 25), "\n\n Is the Date Correct?  Y/N\n" + std::string(21, '\n'));
    EXPECT_EQ(t.cursorRow(), 5);
    EXPECT_EQ(t.cursorColumn(), 1);
    EXPECT_TRUE(t.cursorVisible());

    const Program& p = t.p;
    EXPECT_EQ(p.contractors.contractorCount, 1);
    EXPECT_EQ(TrimRight(p.contractors.names[1]), "Ace Plumbing");
    EXPECT_FALSE(IsOpen(p.platform.files.contract));
    EXPECT_EQ(p.tables.classMenuText[11], " menu 12");
    EXPECT_EQ(p.tables.banks.bankName[2], "Savings");
    EXPECT_EQ(p.tables.classes.classCount, 3);
    EXPECT_EQ(p.tables.classes.entries[1].className, "Rent, shop");
    EXPECT_EQ(p.today.todayMonth, 1);
    EXPECT_EQ(p.today.todayDay, 5);
    EXPECT_EQ(p.today.todayYear, 1987);
}

TEST_F(StartUpTest, OutOfRangeAnswersDrawANewFieldOnTheNextLine) {
    EXPECT_TRUE(start(" n13<Enter><Enter>2<Enter>31<Enter>1899<Enter>2101<Enter>"));
    EXPECT_EQ(Rows(t, 4, 18),
              std::string(" Is the Date Correct?  Y/N\n") + kMonthList +
                  "\n"
                  ">13<\n"
                  ">0_<\n"
                  ">2_<\n"
                  "Enter Today's Date\n"
                  ">31<\n"
                  "Enter Today's Year\n"
                  ">1899____<\n"
                  ">2101____<\n"
                  ">________<\n"
                  "\n");
    EXPECT_EQ(t.row(14), Padded("Enter Today's Year "));
    EXPECT_EQ(t.cursorRow(), 17);
}

TEST_F(StartUpTest, ADateTypedByHandIsShownAgainWithOneEmptyLineAboveTheQuestion) {
    // Day 31 goes with February: the day is not checked against the month.
    EXPECT_TRUE(start(" n2<Enter>31<Enter>2100<Enter>"));
    EXPECT_EQ(t.row(1), Padded(" 31 Feb 2100 "));
    EXPECT_EQ(Rows(t, 2, 25), "\n Is the Date Correct?  Y/N\n" + std::string(22, '\n'));
    EXPECT_EQ(t.cursorRow(), 4);
    EXPECT_EQ(t.p.today.todayMonth, 2);
    EXPECT_EQ(t.p.today.todayDay, 31);
    EXPECT_EQ(t.p.today.todayYear, 2100);
}

TEST_F(StartUpTest, YesAfterATypedDateReachesTheMainMenu) {
    EXPECT_TRUE(start(" n12<Enter>1<Enter>1900<Enter>y"));
    EXPECT_EQ(Rows(t, 1, 25), MainMenuScreen());
    EXPECT_EQ(t.cursorRow(), 12);
    EXPECT_EQ(t.p.today.todayMonth, 12);
    EXPECT_EQ(t.p.today.todayDay, 1);
    EXPECT_EQ(t.p.today.todayYear, 1900);
}

// --date proposes its date instead of the clock's; the user still confirms it or types another,
// and after an error report the same date is proposed again.
TEST(StartUpDate, AProposedDateIsAskedAboutInsteadOfTheClocks) {
    struct Run {
        TestProgram t;
            explicit Run(const char* keys) {
            WriteBusinessFiles(t);
            t.p.proposedDate = CalendarDate{12, 29, 2023};
            t.keys(keys);
            EXPECT_TRUE(t.run(StartUp));
        }
    };
    Run asked(" ");
    EXPECT_EQ(asked.t.row(1), Padded(" 29 Dec 2023 "));
    EXPECT_EQ(asked.t.row(4), Padded(" Is the Date Correct?  Y/N"));

    Run confirmed(" y");
    EXPECT_EQ(confirmed.t.row(1), Padded(" TALLYBOOK-PRO "));
    EXPECT_EQ(confirmed.t.p.today.todayMonth, 12);
    EXPECT_EQ(confirmed.t.p.today.todayDay, 29);
    EXPECT_EQ(confirmed.t.p.today.todayYear, 2023);

    Run replaced(" n12<Enter>30<Enter>2023<Enter>y");
    EXPECT_EQ(replaced.t.p.today.todayDay, 30);

    // After an error report (drive B's folder is gone) the sequence starts again and proposes
    // the same date, not the one typed before.
    TestProgram restarted;
    WriteBusinessFiles(restarted);
    std::filesystem::remove(restarted.dir.path / "b");
    restarted.p.proposedDate = CalendarDate{12, 29, 2023};
    restarted.keys(" n12<Enter>30<Enter>2023<Enter>yAB");
    EXPECT_TRUE(restarted.run(StartUp));
    ASSERT_NE(restarted.screen().find("********  ERROR  ***********"), std::string::npos) << restarted.screen();
    restarted.keys(" n12<Enter>30<Enter>2023<Enter>yABx ");  // the same, then past the report
    EXPECT_TRUE(restarted.run(StartUp));
    EXPECT_EQ(restarted.row(1), Padded(" 29 Dec 2023 "));
}

TEST_F(StartUpTest, ConfirmedExitEndsStartUp) {
    EXPECT_FALSE(start(" y0y"));
    EXPECT_EQ(t.row(1), Padded(" -BYE, Have a nice day"));
    EXPECT_EQ(Rows(t, 2, 25), std::string(24, '\n'));
}

TEST_F(StartUpTest, MissingClassFileIsReportedBelowTheSplashAndTheSplashComesBack) {
    std::filesystem::remove(t.dir.path / "CLASS");
    EXPECT_TRUE(start(" "));
    EXPECT_EQ(Rows(t, 1, 6), kSplash);
    EXPECT_EQ(t.row(7), Padded("********  ERROR  ***********"));
    EXPECT_EQ(t.row(8), Padded("FILE NOT FOUND   53  ON LINE  130 "));
    EXPECT_EQ(t.row(9), Padded(" PRESS ANY KEY TO CONTINUE"));
    EXPECT_EQ(t.cursorRow(), 10);

    // Each run below starts the program afresh. The key after the report shows the splash
    // again; while the cause persists, its key brings the report again.
    EXPECT_TRUE(start(" x"));
    EXPECT_EQ(Rows(t, 1, 25), SplashScreen());
    EXPECT_TRUE(start(" x "));
    EXPECT_EQ(Rows(t, 1, 6), kSplash);
    EXPECT_EQ(t.row(8), Padded("FILE NOT FOUND   53  ON LINE  130 "));

    // With the file back in place, the program gets past the loading.
    t.writeFile("CLASS", "1\r\nRent,1,0\r\n");
    EXPECT_TRUE(start(" "));
    EXPECT_EQ(t.row(4), Padded(" Is the Date Correct?  Y/N"));
    EXPECT_EQ(t.p.tables.classes.entries[1].className, "Rent");
}

TEST_F(StartUpTest, AfterTheReportTheSequenceRunsAgainFromTheSplash) {
    // A register left open by a failed screen holds CONTRACT's lock: loading the contractor names
    // fails. The report closes all files, so the restart that follows gets through.
    t.p.platform.files.transact = OpenRecordFile(t.dir.file("CONTRACT"), 118);
    EXPECT_TRUE(start(" x y"));
    EXPECT_EQ(Rows(t, 1, 10), kMainMenu);
    EXPECT_EQ(TrimRight(t.p.contractors.names[1]), "Ace Plumbing");
    EXPECT_FALSE(IsOpen(t.p.platform.files.transact));
}

TEST_F(StartUpTest, ReportOfTheFailedContractorLoadingNamesItsStep) {
    t.p.platform.files.transact = OpenRecordFile(t.dir.file("CONTRACT"), 118);
    EXPECT_TRUE(start(" "));
    EXPECT_EQ(t.row(8), Padded("PATH/FILE ACCESS ERROR   75  ON LINE  100 "));
}

// Ctrl-C leaves the program from wherever it waits for or looks at the keyboard, past the
// restart loop: the run ends with LeaveRequested, and an entry not yet stored is dropped.
TEST(CtrlC, LeavesFromAnywhere) {
    const struct {
        const char* where;
        const char* keys;
        bool removeClass;
    } cases[] = {
        {"at the splash screen", "<C-c>", false},
        {"at the error report that would repeat for ever", " <C-c>", true},
        {"at the date question", " <C-c>", false},
        {"typed ahead of a menu that throws type-ahead away", " y{<C-c>}", false},
        {"in a text field of a new entry", " yAAAPay<C-c>", false},
        {"at the changes prompt of a new entry", " yAAAPay<Enter><Enter>5<Enter><Enter>1<Enter>7<Enter><Enter><C-c>",
         false},
        {"during a scan listing", " yAAC1<Enter>n0A{<C-c>}", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        struct {
            TestProgram t;
        } fresh;
        WriteBusinessFiles(fresh.t);
        test::WriteRegister(fresh.t, {test::MakeTransaction(1, 2, "Opening", "", 0, 0, 1, 0, 500, 20),
                                      test::MakeTransaction(1, 3, "Sale", "", 10, 0, 1, 0, 510, 20)});
        const std::string before = fresh.t.readFile("TRANSACT");
        if (c.removeClass) std::filesystem::remove(fresh.t.dir.path / "CLASS");
        fresh.t.keys(c.keys);
        EXPECT_THROW(fresh.t.run(StartUp), LeaveRequested);
        EXPECT_EQ(fresh.t.readFile("TRANSACT"), before);
        EXPECT_TRUE(fresh.t.terminal.script.empty());
    }
}


TEST(StartUpChecks, TheProgramOnADirectoryWithoutItsFilesSaysHowToCreateOne) {
    TestProgram t;
    const std::string dir = t.dir.path.string();
    EXPECT_EQ(MissingBusinessNotice(dir),
              "there is no business in " + dir + " yet; create one with: tallybook setup --data " + dir);
    t.writeFile("CLASS", test::ReadDemoFile("CLASS"));
    t.writeFile("SCREEN", test::ReadDemoFile("SCREEN"));
    EXPECT_EQ(MissingBusinessNotice(dir),
              "the business in " + dir + " is incomplete (BANK missing); mend it with: tallybook setup --data " + dir);
    t.writeFile("BANK", "0\r\n");
    EXPECT_EQ(MissingBusinessNotice(dir), "");
}

// The checks before the terminal is taken: the folder must exist; set-up may start on an empty
// folder, the program may not; and the lock keeps set-up and the program apart.
TEST(StartUpChecks, TheDataDirectoryIsCheckedAndLockedBeforeTheTerminal) {
    TestProgram t;
    const std::string dir = t.dir.path.string();
    CommandLine program = ParseCommandLine({"--data", dir}).options;
    CommandLine setup = TerminalCommandLine(ParseCommand({"setup", "--data", dir})).options;
    CommandLine nowhere = ParseCommandLine({"--data", dir + "/nowhere"}).options;
    DataDirLock lock;
    EXPECT_EQ(CheckDataDir(nowhere, lock), "data directory " + dir + "/nowhere does not exist");
    EXPECT_NE(CheckDataDir(program, lock).find("there is no business in"), std::string::npos);
    UnlockDataDir(lock);
    EXPECT_EQ(CheckDataDir(setup, lock), "");
    WriteBusinessFiles(t);
    DataDirLock second;
    EXPECT_EQ(CheckDataDir(program, second),
              "set-up is running on " + dir + "; start tallybook again when it has finished");
    UnlockDataDir(lock);
    EXPECT_EQ(CheckDataDir(program, second), "");
    UnlockDataDir(second);
}

}  // namespace
}  // namespace tallybook
