#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "input/input.h"
#include "support/harness.h"

namespace tallybook {
namespace {

// The field as drawn: ">", the shown cells, underscores for the rest of the width, "<".
std::string Drawn(int width, const std::string& shown) {
    return ">" + shown + std::string(width - shown.size(), '_') + "<";
}

struct FieldRun {
    bool waiting = false;  // the script ran out while the field still waited for a key
    double value = -999;
};

// A question on row 8 and the field called at column 1 of row 9, as the prompt area does it.
FieldRun RunField(test::TestProgram& t, int width, std::string_view keys) {
    Screen& s = t.p.platform.screen;
    PlaceCursor(s, 8, 1);
    WriteLine(s, " Amount ");
    t.keys(keys);
    FieldRun r;
    r.waiting = t.run([&](Program& p) { r.value = NumericField(p.platform, width); });
    return r;
}

TEST(NumericFieldValue, ReadsDigitsAndTheFirstPointOnly) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"1,234.56", 1234.56},
        {"$12.50", 12.5},
        {"-45", -45},
        {"4-5", 45},  // a minus after the first cell is passed over
        {" -3", 3},
        {"- 3", -3},
        {"+7", 7},
        {"15%", 15},
        {"   ", 0},
        {"-", 0},
        {"", 0},
        {"1.2.3", 1.2},  // the fraction ends at a second point
        {"1..5", 1},
        {".5", 0.5},
        {"-.25", -0.25},
        {"12.", 12},
        {".", 0},
        {"1 2", 12},
        {"00012", 12},
        // Read as one decimal: adding 1 and .14 separately would be one unit in the last place off.
        {"$1.14", 1.14},
        {"19.99", 19.99},
        {"99999999999999999999", 1e20},
        {"$$$$$$$$1,000,000.01", 1000000.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumericFieldValue(c.text), c.expected);
    }
    EXPECT_FALSE(std::signbit(NumericFieldValue("-")));
    EXPECT_FALSE(std::signbit(NumericFieldValue("-0.00")));
}

TEST(MapExtendedKey, GivesTheEditingCodeOfDelInsAndTheArrows) {
    EXPECT_EQ(MapExtendedKey(kExtDel), 1);
    EXPECT_EQ(MapExtendedKey(kExtIns), 6);
    EXPECT_EQ(MapExtendedKey(kExtLeft), 19);
    EXPECT_EQ(MapExtendedKey(kExtRight), 4);
    for (int other : {0, kExtUp, kExtDown, kExtHome, kExtEnd, kExtF1, 13, 8}) {
        EXPECT_EQ(MapExtendedKey(other), 0) << other;
    }
}

TEST(NumericField, EnterGivesTheValueAndLeavesTheFieldAsLastShown) {
    struct Case {
        int width;
        const char* keys;
        double value;
        std::string row;
    };
    const Case cases[] = {
        {8, "<Enter>", 0, Drawn(8, "0")},
        {20, "$1,234.56<Enter>", 1234.56, Drawn(20, "$1,234.56")},
        {10, "15%<Enter>", 15, Drawn(10, "15%")},
        {8, "-45<Enter>", -45, Drawn(8, "-45")},
        {8, "4-5<Enter>", 45, Drawn(8, "4-5")},
        {20, "1.2.3<Enter>", 1.2, Drawn(20, "1.2.3")},
        // Width 2 takes digits only; width 8 no point, so it yields whole numbers.
        {2, "-.a1$b2<Enter>", 12, Drawn(2, "12")},
        {8, "-1.5%$<Enter>", -15, Drawn(8, "-15")},
        {10, "a1 <Tab><Esc>2<Enter>", 12, Drawn(10, "12")},
        // A character typed on the closing bracket is ignored; editing keys still work there.
        {2, "123<Enter>", 12, Drawn(2, "12")},
        {2, "12<Left>3<Enter>", 13, Drawn(2, "13")},
        {2, "12<Bksp>3<Enter>", 13, Drawn(2, "13")},
        {8, "12<Bksp>3<Enter>", 13, Drawn(8, "13")},
        {8, "12<Left><Left>5<Enter>", 52, Drawn(8, "52")},
        {8, "123<Left><Left><Ins><Enter>", 123, Drawn(8, "1 23")},
        {8, "123<Left><Left><Ins>7<Enter>", 1723, Drawn(8, "1723")},
        {8, "123<Left><Left><Del><Enter>", 13, Drawn(8, "13")},
        {8, "123<Left><Left><Left><Del><Enter>", 23, Drawn(8, "23")},
        // Del on a one-character text does nothing; Backspace then leaves one blank, not "0".
        {8, "5<Left><Del><Right><Bksp><Enter>", 0, Drawn(8, "")},
        {8, "5<Del><Enter>", 5, Drawn(8, "5")},
        // In a full field Ins drops the last character.
        {8, "12345678<Left><Left><Left><Left><Left><Left><Left><Left><Ins><Enter>", 1234567,
         Drawn(8, " 1234567")},
        // Right on an empty field moves once, leaving a blank; Enter shows 0 at the cursor.
        {8, "<Right><Right><Right><Enter>", 0, Drawn(8, " 0")},
        {8, "<Right><Right>5<Enter>", 5, Drawn(8, " 5")},
        // An erased cell inside the text stays in it as a blank.
        {8, "123<Left><Bksp><Enter>", 13, Drawn(8, "1_3")},
        {8, "12<Left><Left><Right><Right><Right><Right>9<Enter>", 129, Drawn(8, "12 9")},
        // The control-key forms of the editing keys.
        {8, "12<C-q>3<Enter>", 13, Drawn(8, "13")},
        {8, "12<C-s><C-s>5<Enter>", 52, Drawn(8, "52")},
        {8, "123<C-s><C-s><C-f>7<Enter>", 1723, Drawn(8, "1723")},
        {8, "123<C-s><C-s><C-a><Enter>", 13, Drawn(8, "13")},
        {8, "<C-d>4<Enter>", 4, Drawn(8, " 4")},
        // Other extended keys and control keys do nothing.
        {8, "1<Up><Home><F1><C-b>2<Enter>", 12, Drawn(8, "12")},
        // Keys typed before the field was drawn are thrown away.
        {8, "{5}7<Enter>", 7, Drawn(8, "7")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        test::TestProgram t;
        const FieldRun r = RunField(t, c.width, c.keys);
        ASSERT_FALSE(r.waiting);
        EXPECT_EQ(r.value, c.value);
        EXPECT_EQ(test::TrimRight(t.row(9)), c.row);
        EXPECT_EQ(test::TrimRight(t.row(8)), " Amount");
        EXPECT_EQ(test::TrimRight(t.row(10)), "");
        EXPECT_EQ(t.cursorRow(), 10);
        EXPECT_EQ(t.cursorColumn(), 1);
        EXPECT_FALSE(t.cursorVisible());
    }
}

TEST(NumericField, EachEditingKeyLeavesTheCursorOnItsCell) {
    struct Case {
        int width;
        const char* keys;
        std::string row;
        int cursorColumn;  // cell i stands at column i + 1
    };
    const Case cases[] = {
        {8, "", Drawn(8, ""), 2},
        {20, "{9}", Drawn(20, ""), 2},
        {8, "12", Drawn(8, "12"), 4},
        {2, "12", Drawn(2, "12"), 4},  // on the closing bracket
        {2, "123", Drawn(2, "12"), 4},
        {8, "12<Bksp>", Drawn(8, "1"), 3},
        {8, "12<Left><Left><Left>", Drawn(8, "12"), 2},
        {8, "<Bksp>", Drawn(8, ""), 2},
        {8, "123<Left><Left><Ins>", Drawn(8, "1 23"), 3},
        {8, "123<Left><Left><Del>", Drawn(8, "13"), 3},
        {8, "123<Del>", Drawn(8, "123"), 5},  // nothing under the cursor to delete
        {8, "1<Ins>", Drawn(8, "1"), 3},      // Ins past the text is refused
        {8, "<Right><Right>", Drawn(8, " "), 3},
        {8, "12<Left><Left><Right><Right><Right><Right>", Drawn(8, "12 "), 5},
        // Right stops on the last cell, never reaching the closing bracket.
        {8, "12345678<Left><Left><Right><Right><Right>", Drawn(8, "12345678"), 9},
        {8, "12345678<Left><Left><Left><Left><Left><Left><Left><Left><Del>", Drawn(8, "2345678"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        test::TestProgram t;
        const FieldRun r = RunField(t, c.width, c.keys);
        ASSERT_TRUE(r.waiting);
        EXPECT_EQ(test::TrimRight(t.row(9)), c.row);
        EXPECT_EQ(t.cursorRow(), 9);
        EXPECT_EQ(t.cursorColumn(), c.cursorColumn);
        EXPECT_TRUE(t.cursorVisible());
    }
}

TEST(NumericField, StandsAtTheCursorColumnAndScrollsFromTheBottomRow) {
    test::TestProgram t;
    Screen& s = t.p.platform.screen;
    PlaceCursor(s, 25, 1);
    Write(s, "Miles ");
    t.keys("12<Left><Ins><Enter>");
    double value = -1;
    ASSERT_FALSE(t.run([&](Program& p) { value = NumericField(p.platform, 10); }));
    EXPECT_EQ(value, 12);
    EXPECT_EQ(test::TrimRight(t.row(24)), "Miles " + Drawn(10, "1 2"));
    EXPECT_EQ(test::TrimRight(t.row(25)), "");
    EXPECT_EQ(t.cursorRow(), 25);
    EXPECT_EQ(t.cursorColumn(), 1);
}

}  // namespace
}  // namespace tallybook
