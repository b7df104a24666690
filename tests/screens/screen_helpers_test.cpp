/*
 * Tests the shared screen helpers on a test program's screen: the month-name table, the two area
 * clears, the wait for the printer, and a number asked in the prompt area. Each test builds its
 * own TestProgram, fills rows with known text, runs one helper, then reads rows and the cursor
 * back. FillScreen and FullRow use the same letter for each row, so any row a helper left alone
 * still equals FullRow of its number.
 */
#include "screens/screen_helpers.h"

#include <gtest/gtest.h>

#include <string>

#include "support/harness.h"

namespace tallybook {
namespace {

// Every row filled to column 80 with its own letter, so a clear that spills over shows.
void FillScreen(Screen& s) {
    for (int r = 1; r <= kScreenRows; ++r) {
        PlaceCursor(s, r, 1);
        // Row r gets the letter 'a' + r, so row 1 is all 'b' and row 7 all 'h'; no two rows match,
        // and a clear that reaches the wrong row shows.
        Write(s, std::string(kScreenColumns, static_cast<char>('a' + r)));
    }
}

// The text FillScreen wrote on row r, used as the expected value for every row a helper must not
// touch.
std::string FullRow(int r) { return std::string(kScreenColumns, static_cast<char>('a' + r)); }

TEST(MonthNames, ThreeLettersWithBlanksForNoMonth) {
    Tables t;
    FillMonthNames(t);
    // Index 0 is three blanks, for a date with no month, so the table has 13 entries from 0 to 12.
    const char* expected[] = {"   ", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i <= 12; ++i) EXPECT_EQ(t.monthNames[i], expected[i]) << i;
}

TEST(ClearAreas, BlankOnlyTheirRowsAndPlaceTheCursor) {
    struct Case {
        const char* name;
        void (*clear)(Screen&);
        int firstRow;
        int lastRow;
    };
    // Each case gives the inclusive rows its clear must blank; the cursor is put at row 20, column
    // 15 first, so the final checks prove the clear moved it to column 1 of the first cleared row.
    const Case cases[] = {
        {"prompt area", ClearPromptArea, 8, 10},
        {"top area", ClearTopArea, 1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestProgram t;
        Screen& s = t.p.platform.screen;
        FillScreen(s);
        PlaceCursor(s, 20, 15);
        c.clear(s);
        for (int r = 1; r <= kScreenRows; ++r) {
            const bool cleared = r >= c.firstRow && r <= c.lastRow;
            const std::string expected = cleared ? std::string(kScreenColumns, ' ') : FullRow(r);
            EXPECT_EQ(t.row(r), expected) << "row " << r;
        }
        EXPECT_EQ(t.cursorRow(), c.firstRow);
        EXPECT_EQ(t.cursorColumn(), 1);
    }
}

TEST(WaitPrinterReady, PrintsTwoLinesAndTakesOneKey) {
    struct Case {
        const char* keys;
        std::size_t keysLeft;
    };
    // keysLeft counts what stays in the script after the wait: "xy" leaves the 'y'.
    const Case cases[] = {
        {"xy", 1},  // the second key stays for whoever reads next
        {"<Enter>", 0},
        {"{q}", 0},  // a key typed earlier ends the wait at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        test::TestProgram t;
        PlaceCursor(t.p.platform.screen, 5, 1);
        t.keys(c.keys);
        ASSERT_FALSE(t.run([](Program& p) { WaitPrinterReady(p.platform); }));
        EXPECT_EQ(t.row(5).substr(0, 48), " Make sure your printer is on with paper ready  ");
        EXPECT_EQ(t.row(6).substr(0, 42), "         Press any key to start printing  ");
        EXPECT_EQ(test::TrimRight(t.row(7)), "");  // the key is not echoed
        EXPECT_EQ(t.cursorRow(), 7);
        EXPECT_EQ(t.cursorColumn(), 1);
        EXPECT_EQ(t.terminal.script.size(), c.keysLeft);
        EXPECT_EQ(t.keysWaiting(), 0u);
    }
}

TEST(WaitPrinterReady, WaitsForAKey) {
    test::TestProgram t;
    // No key is scripted, so the run ends while the helper is still waiting and reports true,
    // after the first line is already shown.
    EXPECT_TRUE(t.run([](Program& p) { WaitPrinterReady(p.platform); }));
    EXPECT_EQ(test::TrimRight(t.row(1)), " Make sure your printer is on with paper ready");
}

}  // namespace
}  // namespace tallybook

namespace tallybook {
namespace {

// A refused number asks the whole question again in the prompt area: nothing runs below row 10.
TEST(AskInPromptArea, AsksTheQuestionAgainInPlaceUntilTheNumberIsTaken) {
    test::TestProgram t;
    Screen& s = t.p.platform.screen;
    FillScreen(s);
    // 0 is refused by ZeroAnswer::Refused, -3 and 12 fall outside -2 to 10, and 7 is taken.
    t.keys("0<Enter>-3<Enter>12<Enter>7<Enter>");
    double answer = 0;
    ASSERT_FALSE(t.run([&](Program& p) {
        answer = AskInPromptArea(p.platform, " How many?", 8, -2, 10, ZeroAnswer::Refused);
    }));
    EXPECT_EQ(answer, 7);
    // Rows 7 and 11 keep their fill, so each re-ask stayed inside rows 8 to 10, and row 9 holds
    // only the answer that was taken.
    EXPECT_EQ(test::Rows(t, 7, 11), FullRow(7) + "\n How many?\n>7_______<\n\n" + FullRow(11) + "\n");
    EXPECT_EQ(t.cursorRow(), 10);
    EXPECT_EQ(t.cursorColumn(), 1);
}

}  // namespace
}  // namespace tallybook
