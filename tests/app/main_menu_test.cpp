/*
 * Tests of the main menu on the test harness: each case scripts keys into a TestProgram, runs
 * MainMenu and checks the rows drawn, the cursor and which files are still open. The tests expect
 * run to give true while the program goes on to another screen or a question, and false once a yes
 * to the exit question ends it. A print command that failed comes out of the menu as a thrown
 * ProgramError when the menu closes the files, and the error screen that follows quotes that
 * command's message.
 */
#include "app/main_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "screens/error_screen.h"
#include "support/harness.h"
#include "support/program_screens.h"

namespace tallybook {
namespace {

using test::kMainMenu;
using test::Padded;
using test::Rows;
using test::TestProgram;

TEST(MainMenu, ShowsTheMenuWithEveryFileClosed) {
    TestProgram t;
    // The register is opened before the menu runs, with 80 as its record length, so that the last
    // check can show the menu closed it.
    t.p.platform.files.transact = OpenRecordFile(t.dir.file("TRANSACT"), 80);
    EXPECT_TRUE(t.run(MainMenu));
    EXPECT_EQ(Rows(t, 1, 10), kMainMenu);
    EXPECT_EQ(t.row(1), Padded(" TALLYBOOK-PRO "));  // the trailing blanks are the menu's own
    EXPECT_EQ(t.row(10), Padded("    D - Contractor End of Year Summary "));
    EXPECT_EQ(Rows(t, 11, 25), std::string(15, '\n'));
    // The menu leaves the cursor at row 12, column 1, below the blank row under its ten rows.
    EXPECT_EQ(t.cursorRow(), 12);
    EXPECT_EQ(t.cursorColumn(), 1);
    EXPECT_TRUE(t.cursorVisible());
    EXPECT_FALSE(IsOpen(t.p.platform.files.transact));
}

// A subsystem's printout goes to the print command as the main menu closes the files; a
// command that fails is reported from there, and the menu that follows the restart is clean.
TEST(MainMenu, APrintCommandThatFailedIsReportedWhenTheMenuClosesTheFiles) {
    TestProgram t;
    Printer& printer = t.p.platform.printer;
    printer.sink = PrinterSink::Pipe;
    // The shell command swallows the printout and then exits with status 1, so the print job fails
    // when the pipe is closed.
    printer.target = "cat > /dev/null; exit 1";
    WriteLine(printer, "a scan listing");
    // The failure arrives as a thrown ProgramError, not through run's result; ADD_FAILURE catches
    // the case where nothing is thrown.
    try {
        t.run(MainMenu);
        ADD_FAILURE() << "no failure reported";
    } catch (const ProgramError& e) {
        EXPECT_EQ(e.code, errc::DeviceIoError);
        EXPECT_EQ(t.p.errorLocation, ErrorLocation::HandOnPrintout);
    }
    // A second run, after the failure, must draw the full menu again.
    EXPECT_TRUE(t.run(MainMenu));
    EXPECT_EQ(Rows(t, 1, 10), kMainMenu);
}

// The error screen of a failed print command adds the command's own first line of PRINTER.LOG
// below its usual rows; a command that printed before it, and succeeded, is not quoted.
TEST(MainMenu, AFailedPrintCommandsReasonIsOnTheErrorScreen) {
    TestProgram t;
    FillErrorNames(t.p.tables);
    Printer& printer = t.p.platform.printer;
    printer.sink = PrinterSink::Pipe;
    printer.commandMessages = t.dir.file("PRINTER.LOG");
    printer.target = "echo job 1 queued; cat > /dev/null";
    WriteLine(printer, "a first printout");
    // Closing the printer here ends the first command, which succeeds, before the target is
    // changed, so the two printouts go to separate commands.
    ClosePrinter(printer);
    // The failing command writes a blank line, then two lines to standard error; the error screen
    // below shows only the line with "lp: not found".
    printer.target = "cat > /dev/null; echo; echo '  lp: not found' >&2; echo second line >&2; exit 1";
    WriteLine(printer, "a scan listing");
    ProgramError failure{};
    try {
        t.run(MainMenu);
        ADD_FAILURE() << "no failure reported";
    } catch (const ProgramError& e) {
        failure = e;
    }
    // The screen is cleared first so that Rows sees only what the error screen draws.
    ClearScreen(t.p.platform.screen);
    t.run([&](Program& p) { ErrorScreen(p, failure); });
    EXPECT_EQ(Rows(t, 1, 5), "********  ERROR  ***********\nDEVICE I/O ERROR   57  ON LINE  160\n lp: not found\n"
                             " PRESS ANY KEY TO CONTINUE\n\n");

    // Another failure afterwards does not quote it again.
    ClearScreen(t.p.platform.screen);
    // With no failed command behind it, row 3 already holds the key prompt, so no quoted line
    // comes before it.
    t.run([&](Program& p) { ErrorScreen(p, ProgramError{errc::DeviceIoError}); });
    EXPECT_EQ(test::TrimRight(t.row(3)), " PRESS ANY KEY TO CONTINUE");
}

TEST(MainMenu, KeysTheMenuDoesNotOfferDoNothing) {
    TestProgram t;
    // Letters, a digit and a sign the menu does not offer, then Escape and an arrow key; none of
    // them may change the screen.
    t.keys("Ez5[<Esc><Left>");
    EXPECT_TRUE(t.run(MainMenu));
    EXPECT_EQ(Rows(t, 1, 25), std::string(kMainMenu) + std::string(15, '\n'));
    EXPECT_EQ(t.cursorRow(), 12);
}

TEST(MainMenu, TransactionsOpenTheRegisterAndComeBackWithItClosed) {
    for (const char* keys : {"a", "A"}) {
        SCOPED_TRACE(keys);
        TestProgram t;
        t.keys(keys);
        EXPECT_TRUE(t.run(MainMenu));
        EXPECT_EQ(t.row(1), Padded(" Which Disk Drive is the TRANSACT file on "));
    }
    TestProgram t;
    // The drive question is answered with A, and 0 leaves the transaction screen; the menu drawn
    // afterwards must have closed the register again.
    t.keys("aA0");
    EXPECT_TRUE(t.run(MainMenu));
    EXPECT_EQ(Rows(t, 1, 10), kMainMenu);
    EXPECT_FALSE(IsOpen(t.p.platform.files.transact));
}

TEST(MainMenu, EachLetterEntersItsSubsystem) {
    struct Case {
        const char* keys;
        const char* firstRow;
    };
    const Case cases[] = {
        {"c", " Car Log "},
        {"C", " Car Log "},
        {"d", " Contractor Sub Menu "},
        {"B", " Which Disk Drive is the TRANSACT file on "},  // the register comes first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        TestProgram t;
        t.keys(c.keys);
        EXPECT_TRUE(t.run(MainMenu));
        EXPECT_EQ(t.row(1), Padded(c.firstRow));
    }
}

TEST(MainMenu, EnterAndZeroAskWhetherToExit) {
    for (const char* keys : {"0", "<Enter>"}) {
        SCOPED_TRACE(keys);
        TestProgram t;
        t.keys(keys);
        EXPECT_TRUE(t.run(MainMenu));
        EXPECT_EQ(Rows(t, 1, 10), kMainMenu);
        EXPECT_EQ(t.row(12), Padded("                Do you want to exit? Y/N "));
        EXPECT_EQ(t.cursorRow(), 13);
        EXPECT_EQ(t.cursorColumn(), 1);
    }
}

TEST(MainMenu, ExitQuestionIgnoresOtherKeysAndNoRedrawsTheMenu) {
    TestProgram t;
    // After 0, any key other than Y or N leaves the question on the screen.
    t.keys("0xq<Enter>1<Left>");
    EXPECT_TRUE(t.run(MainMenu));
    EXPECT_EQ(t.row(12), Padded("                Do you want to exit? Y/N "));
    EXPECT_EQ(t.cursorRow(), 13);

    for (const char* no : {"0n", "0N"}) {
        TestProgram again;
        again.keys(no);
        EXPECT_TRUE(again.run(MainMenu));
        EXPECT_EQ(Rows(again, 1, 25), std::string(kMainMenu) + std::string(15, '\n'));
        EXPECT_EQ(again.cursorRow(), 12);
    }
}

TEST(MainMenu, YesClearsTheScreenSaysGoodbyeAndReturns) {
    // The leading x shows that an ignored key does not use up the question before the yes.
    for (const char* keys : {"0xy", "<Enter>Y"}) {
        SCOPED_TRACE(keys);
        TestProgram t;
        t.keys(keys);
        EXPECT_FALSE(t.run(MainMenu));  // returned: the program ends
        EXPECT_EQ(t.row(1), Padded(" -BYE, Have a nice day"));
        EXPECT_EQ(Rows(t, 2, 25), std::string(24, '\n'));
        EXPECT_EQ(t.cursorRow(), 2);
    }
}

}  // namespace
}  // namespace tallybook
