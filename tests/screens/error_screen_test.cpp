#include "screens/error_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "input/input.h"
#include "support/harness.h"

namespace tallybook {
namespace {

using test::TestProgram;
using test::TrimRight;

TEST(ErrorNames, FiftyOneNamesWithTheirBlanks) {
    Tables t;
    FillErrorNames(t);
    int named = 0;
    for (const std::string& name : t.errorNames) named += name.empty() ? 0 : 1;
    EXPECT_EQ(named, 51);
    EXPECT_EQ(t.errorNames[6], "OVERFLOW");
    EXPECT_EQ(t.errorNames[69], "OVERFLOW ");
    EXPECT_EQ(t.errorNames[53], "FILE NOT FOUND ");
    EXPECT_EQ(t.errorNames[3], "RETURN WITHOUT GOSUB");
    EXPECT_EQ(t.errorNames[17], "CAN'T CONTINUE ");
    EXPECT_EQ(t.errorNames[75], "PATH/FILE ACCESS ERROR ");
    EXPECT_EQ(t.errorNames[76], "PATH NOT FOUND ");
    for (int code : {0, 21, 28, 31, 49, 56, 59, 60, 65}) EXPECT_EQ(t.errorNames[code], "") << code;
}

struct ErrorScreenTest : ::testing::Test {
    TestProgram t;
    ErrorScreenTest() { FillErrorNames(t.p.tables); }
    // True when the report was still waiting for a key as the script ran out.
    bool report(ProgramError error) {
        return t.run([&](Program& p) { ErrorScreen(p, error); });
    }
};

TEST_F(ErrorScreenTest, ReportStandsBelowTheQuestionAndClosesTheFiles) {
    Screen& s = t.p.platform.screen;
    PlaceCursor(s, 8, 1);
    WriteLine(s, "Enter the amount");
    t.p.platform.files.carlog = OpenRecordFile(t.dir.file("CARLOG"), 64);
    t.p.errorLocation = ErrorLocation::LoadClassTable;
    t.keys("x");
    EXPECT_FALSE(report(ProgramError{errc::FileNotFound}));

    EXPECT_EQ(TrimRight(t.row(8)), "Enter the amount");
    EXPECT_EQ(t.row(9), "********  ERROR  ***********" + std::string(52, ' '));
    EXPECT_EQ(t.row(10), "FILE NOT FOUND   53  ON LINE  130 " + std::string(46, ' '));
    EXPECT_EQ(t.row(11), " PRESS ANY KEY TO CONTINUE" + std::string(54, ' '));
    EXPECT_EQ(t.cursorRow(), 12);
    EXPECT_FALSE(IsOpen(t.p.platform.files.carlog));
    EXPECT_TRUE(t.terminal.script.empty());  // the one key was taken
}

// A store that fails while a screen is being redrawn leaves the cursor hidden part-way along a
// row over older text: the report still starts on a row of its own, and no old text runs on
// after its words.
TEST_F(ErrorScreenTest, ReportMidRowOverOldTextStandsOnBlankedRows) {
    Screen& s = t.p.platform.screen;
    for (int r = 1; r <= 6; ++r) {
        PlaceCursor(s, r, 1);
        Write(s, std::string(80, static_cast<char>('a' + r)));
    }
    PlaceCursor(s, 1, 30);
    HideCursor(s);
    t.p.errorLocation = ErrorLocation::WriteCorrection;
    EXPECT_TRUE(report(ProgramError{errc::DiskFull}));
    EXPECT_EQ(t.row(1), std::string(80, 'b'));
    EXPECT_EQ(t.row(2), test::Padded("********  ERROR  ***********"));
    EXPECT_EQ(t.row(3), test::Padded("DISK FULL   61  ON LINE  340 "));
    EXPECT_EQ(t.row(4), test::Padded(" PRESS ANY KEY TO CONTINUE"));
    EXPECT_EQ(t.row(5), std::string(80, 'f'));
}

TEST_F(ErrorScreenTest, TheLastAnnouncedStepIsTheLocationAndAnUnnamedCodeStartsWithABlank) {
    t.p.errorLocation = ErrorLocation::AskTodayDate;
    t.keys("x");
    report(ProgramError{21});
    EXPECT_EQ(TrimRight(t.row(2)), "  21  ON LINE  140");

    t.keys("x");
    report(ProgramError{77});
    EXPECT_EQ(TrimRight(t.row(5)), "  77  ON LINE  140");
}

TEST_F(ErrorScreenTest, ReportScrollsAtTheBottom) {
    Screen& s = t.p.platform.screen;
    for (int r = 1; r <= 23; ++r) {
        PlaceCursor(s, r, 1);
        Write(s, "row " + std::to_string(r));
    }
    PlaceCursor(s, 24, 1);
    t.keys("x");
    report(ProgramError{errc::DiskFull});

    EXPECT_EQ(TrimRight(t.row(1)), "row 3");
    EXPECT_EQ(TrimRight(t.row(21)), "row 23");
    EXPECT_EQ(TrimRight(t.row(22)), "********  ERROR  ***********");
    EXPECT_EQ(TrimRight(t.row(23)), "DISK FULL   61  ON LINE  0");
    EXPECT_EQ(TrimRight(t.row(24)), " PRESS ANY KEY TO CONTINUE");
    EXPECT_EQ(TrimRight(t.row(25)), "");
    EXPECT_EQ(t.cursorRow(), 25);
}

TEST_F(ErrorScreenTest, AKeyTypedAheadContinuesAtOnce) {
    t.keys("{q}");
    EXPECT_FALSE(report(ProgramError{errc::DiskFull}));
    EXPECT_EQ(t.keysWaiting(), 0u);
}

// Printer output that could not be delivered must not fail the key wait again and again.
TEST_F(ErrorScreenTest, UndeliverablePrinterOutputIsDropped) {
    Printer& printer = t.p.platform.printer;
    printer.sink = PrinterSink::SpoolFile;
    printer.target = t.dir.file("no-such-folder/spool");
    Write(printer, "half a check");
    printer.closeFailed = true;  // nor is a failed print command reported again after the restart
    t.keys("x");
    EXPECT_FALSE(report(ProgramError{errc::DeviceUnavailable}));  // the key wait did not fail
    EXPECT_TRUE(printer.pending.empty());
    EXPECT_FALSE(printer.closeFailed);
    EXPECT_TRUE(t.terminal.script.empty());
}

// The check's lines reach the printer when the next field waits for a key: the failure comes to
// light there, and the report stands below the field rather than over it.
TEST_F(ErrorScreenTest, PrinterFailureFoundWhileAFieldWaitsIsReportedBelowTheField) {
    Printer& printer = t.p.platform.printer;
    printer.sink = PrinterSink::SpoolFile;
    printer.target = t.dir.file("no-such-folder/spool");
    Write(printer, "a check line");
    Screen& s = t.p.platform.screen;
    PlaceCursor(s, 8, 1);
    WriteLine(s, "Changes?");
    t.p.errorLocation = ErrorLocation::PrintCheck;
    t.keys("x");
    EXPECT_FALSE(t.run([](Program& p) {
        try {
            NumericField(p.platform, 8);
        } catch (const ProgramError& e) {
            ErrorScreen(p, e);
        }
    }));
    EXPECT_EQ(TrimRight(t.row(9)), ">________<");
    EXPECT_EQ(TrimRight(t.row(10)), "********  ERROR  ***********");
    EXPECT_EQ(TrimRight(t.row(11)), "DEVICE UNAVAILABLE   68  ON LINE  410");
    EXPECT_EQ(TrimRight(t.row(12)), " PRESS ANY KEY TO CONTINUE");
    EXPECT_FALSE(t.cursorVisible());
}

}  // namespace
}  // namespace tallybook
