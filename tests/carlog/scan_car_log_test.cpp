#include "carlog/scan_car_log.h"

#include <gtest/gtest.h>

#include "carlog/car_log_fixture.h"

namespace tallybook::test {
namespace {

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

// The lowest " Total Mileage " line on the screen.
std::string LastTotalLine(const TestProgram& t) {
    for (int r = kScreenRows; r >= 1; --r) {
        if (t.row(r).starts_with(" Total Mileage ")) return TrimRight(t.row(r));
    }
    return "";
}

struct ScanCarLogTest : ::testing::Test {
    TestProgram t;
    bool Scan(std::string_view keys) { return RunOnCarLog(t, keys, ScanCarLog); }
};

// A scan from the middle lists records 5 to 10 and ends the log after record 10.
TEST_F(ScanCarLogTest, FromTheMiddleToTheEndOnScreen) {
    WriteCarLog(t, TenTrips());
    EXPECT_TRUE(Scan(ReadGolden("carlog/golden/scan_from_five.txt").keys));
    EXPECT_EQ(t.cursorRow(), 16);
    EXPECT_EQ(t.printed(), "");
}

// Numbers outside 1..carLogCount are asked again on a fresh field below; the paper question
// follows the first number in range.
TEST_F(ScanCarLogTest, StartOutsideTheLogIsAskedAgain) {
    WriteCarLog(t, TenTrips());
    EXPECT_TRUE(Scan("0<Enter>11<Enter>-2<Enter>.5<Enter>10<Enter>"));
    EXPECT_EQ(Rows(t, 4, 9),
              ">0_________<\n>11________<\n>-2________<\n>.5________<\n>10________<\n"
              " Do you want the Log print on paper also Y-paper N-screen only\n");
}

// On paper: the heading and the same lines as on the screen; " END OF LOG " only on the screen,
// the total when the scan is left. A pause and A go on with the same paper choice and without a
// new heading.
TEST_F(ScanCarLogTest, PaperGetsTheHeadingAndEveryListedLine) {
    WriteCarLog(t, TenTrips());
    EXPECT_TRUE(Scan(ReadGolden("carlog/golden/scan_paper.txt").keys));
    EXPECT_EQ(LastTotalLine(t), " Total Mileage  79.3");
}

// A key during the listing ends it after the current line; A goes on with the next record and
// the total keeps growing.
TEST_F(ScanCarLogTest, KeyPausesAndContinueKeepsTheTotalGoing) {
    WriteCarLog(t, TenTrips());
    EXPECT_TRUE(Scan(ReadGolden("carlog/golden/scan_pause_continue.txt").keys));
    EXPECT_EQ(LastTotalLine(t), " Total Mileage  136.2");
}

// A after the end lists again from record 1 with the total starting over.
TEST_F(ScanCarLogTest, ContinueAfterTheEndStartsAgainAtRecordOne) {
    WriteCarLog(t, TenTrips());
    EXPECT_TRUE(Scan("9<Enter>nA"));
    EXPECT_EQ(LastTotalLine(t), " Total Mileage  203.9");
    EXPECT_EQ(TrimRight(t.row(12)).substr(0, 20), " 1 Mon 3/2, Hudson, ");
    EXPECT_EQ(TrimRight(t.row(22)), " END OF LOG");
}

// The total is the sum of the figures listed: 123.45 + 10.1 is 133.55, although the two singles
// add up to 133.5499973297119 in double precision.
TEST_F(ScanCarLogTest, TotalIsTheSumOfTheListedFigures) {
    WriteCarLog(t, {{"Akron", 123.45}, {"Kent", 10.1}});
    EXPECT_TRUE(Scan("1<Enter>n"));
    EXPECT_EQ(TrimRight(t.row(7).substr(69)), " 123.45");
    EXPECT_EQ(TrimRight(t.row(8).substr(69)), " 10.1");
    EXPECT_EQ(LastTotalLine(t), " Total Mileage  133.55");
}

// The total is shown as the single-precision figure it is (not a double's 83.55000000000001),
// and the copy on paper ends with it when the scan is left.
TEST_F(ScanCarLogTest, TheTotalIsAPlainFigureOnScreenAndOnPaper) {
    WriteCarLog(t, {{"Akron", 36.8}, {"Kent", 3.6}, {"Stow", 33.25}, {"Hudson", 9.9}});
    Scan("1<Enter>y0");
    EXPECT_EQ(LastTotalLine(t), " Total Mileage  83.55");
    EXPECT_TRUE(t.printed().ends_with(" Total Mileage  83.55 \r\n")) << t.printed();
}

TEST(ShownValue, ReadsThePlainNumberForms) {
    EXPECT_EQ(ShownValue(" 123.45 "), 123.45);
    EXPECT_EQ(ShownValue(" .5 "), 0.5);
    EXPECT_EQ(ShownValue("-3 "), -3.0);
    EXPECT_EQ(ShownValue(" 0 "), 0.0);
    EXPECT_EQ(ShownValue(" 1.234568E+07 "), 12345680.0);
    EXPECT_EQ(ShownValue("-1.5E-05 "), -0.000015);
}

// An empty log has no record to start at: the user is told so and any key goes back.
TEST_F(ScanCarLogTest, EmptyLogTellsSoAndAnyKeyGoesBack) {
    EXPECT_TRUE(Scan(""));
    EXPECT_EQ(Rows(t, 1, 5),
              " Maximum Record Number  0\n\n The log has no entries yet.\n"
              " Press any key to return to the car log menu\n\n");
    EXPECT_FALSE(t.cursorVisible());

    TestProgram again;
    again.writeFile("CARLOG", std::string(64, '\0'));
    EXPECT_FALSE(RunOnCarLog(again, "{q}x", ScanCarLog));  // a key typed ahead does not count
    EXPECT_TRUE(again.terminal.script.empty());
}

// A short piece at the end of the file is not listed and stays as it is.
TEST_F(ScanCarLogTest, ShortPieceAtTheEndIsNotListed) {
    const std::string file = LogFileBytes({{"Akron", 12}, {"Kent", 7}}) + "partial";
    t.writeFile("CARLOG", file);
    EXPECT_FALSE(Scan("1<Enter>nA0"));
    EXPECT_EQ(Rows(t, 12, 14).substr(0, 9), " 1 Akron ");
    EXPECT_EQ(TrimRight(t.row(14)), " END OF LOG");
    EXPECT_EQ(t.readFile("CARLOG"), file);
}

// ---- Changing one record ------------------------------------------------------------------------

// Enter alone keeps the text; the mileage is what was typed.
TEST_F(ScanCarLogTest, ChangeWithEnterAloneKeepsTheText) {
    WriteCarLog(t, ThreeTrips());
    EXPECT_FALSE(Scan(ReadGolden("carlog/golden/change_record.txt").keys));
    EXPECT_EQ(StoredLogRecord(t, 2),
              "Tue 3/3, Stow, Dan Kowalski, patio stones" + Blanks(19) + HexBytes("00 00 04 84"));
    EXPECT_EQ(StoredLogRecord(t, 1), LogRecordBytes("Mon", 12));
    EXPECT_EQ(StoredLogRecord(t, 3), LogRecordBytes("Wed", 30));
    EXPECT_EQ(t.p.carLog.carLogCount, 3);
}

// Enter alone on the mileage keeps the stored miles, which the question shows and the field then
// shows as kept; a field typed into and erased again is as good as Enter alone. A number typed
// replaces the miles, 0 included.
TEST_F(ScanCarLogTest, ChangeWithEnterAloneKeepsTheMileage) {
    const struct {
        const char* mileageKeys;
        const char* fieldRow;
        float stored;
    } cases[] = {
        {"<Enter>", ">7.5_______<", 7.5f},
        {"3<Bksp><Enter>", ">7.5_______<", 7.5f},
        {"0<Enter>", ">0_________<", 0},
        {"12<Enter>", ">12________<", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mileageKeys);
        TestProgram run;
        WriteCarLog(run, {{"Mon", 12}, {"Tue", 7.5}});
        EXPECT_FALSE(RunOnCarLog(run, std::string("1<Enter>nB2<Enter><Enter>") + c.mileageKeys, ScanCarLog));
        EXPECT_EQ(Rows(run, 16, 17), std::string(" Enter Mileage    Just Press Return to Keep 7.5\n") + c.fieldRow + "\n");
        EXPECT_EQ(StoredLogRecord(run, 2), LogRecordBytes("Tue", c.stored));
    }
}

// The field opens with all 60 stored characters, so a text another program filled with 0 bytes
// instead of blanks goes back byte for byte.
TEST_F(ScanCarLogTest, ChangeKeepsEveryStoredCharacter) {
    const std::string text = "Kent" + std::string(56, '\0');
    t.writeFile("CARLOG", text + HexBytes("00 00 70 83"));
    EXPECT_FALSE(Scan("1<Enter>nB1<Enter><Enter>7.5<Enter>"));
    EXPECT_EQ(t.readFile("CARLOG"), text + HexBytes("00 00 70 83"));
}

// Nothing is refused: a text deleted down to one blank and a mileage of 0 are stored.
TEST_F(ScanCarLogTest, ChangeStoresABlankTextAndMileageZero) {
    WriteCarLog(t, {{"Mon", 12}, {"Tue", 7.5}});
    std::string keys = "1<Enter>nB1<Enter>";
    for (int i = 0; i < 59; ++i) keys += "<Del>";
    EXPECT_FALSE(Scan(keys + "<Enter>0<Enter>"));
    EXPECT_EQ(StoredLogRecord(t, 1), Blanks(60) + HexBytes("00 00 00 00"));
}

// The record number is asked again outside 0..carLogCount; 0 goes back with nothing changed.
TEST_F(ScanCarLogTest, ChangeAsksAgainOutsideTheLogAndZeroGoesBack) {
    WriteCarLog(t, {{"Mon", 12}, {"Tue", 7.5}});
    EXPECT_FALSE(Scan("1<Enter>nB3<Enter>-1<Enter>0<Enter>"));
    EXPECT_EQ(Rows(t, 11, 15),
              " A - continue scanning  B - single record  0 - return\n"
              " Enter the record number you want to change.\n"
              ">3_______<\n>-1______<\n>0_______<\n");
    EXPECT_EQ(t.readFile("CARLOG"), LogFileBytes({{"Mon", 12}, {"Tue", 7.5}}));
}

}  // namespace
}  // namespace tallybook::test
