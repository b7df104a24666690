#include <gtest/gtest.h>

#include <string>

#include "input/input.h"
#include "support/harness.h"

namespace tallybook {
namespace {

// The field as drawn: ">", the shown cells, underscores for the rest of the width, "<".
std::string Drawn(int width, const std::string& shown) {
    return ">" + shown + std::string(width - shown.size(), '_') + "<";
}

const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

struct FieldRun {
    bool waiting = false;  // the script ran out while the field still waited for a key
    std::string text = "(not returned)";
};

// A question on row 8 and the field on row 9, as the prompt area does it.
FieldRun RunField(test::TestProgram& t, int width, std::string_view initialText,
                  std::string_view keys) {
    Screen& s = t.p.platform.screen;
    PlaceCursor(s, 8, 1);
    WriteLine(s, " Description ");
    t.keys(keys);
    FieldRun r;
    r.waiting = t.run([&](Program& p) { r.text = TextField(p.platform, width, initialText); });
    return r;
}

TEST(TextField, EnterGivesTheTextAndLeavesTheFieldAsLastShown) {
    struct Case {
        int width;
        std::string initial;
        std::string keys;
        std::string result;
        std::string row;
    };
    const Case cases[] = {
        {25, "", "<Enter>", "", Drawn(25, "")},
        {25, "Rent", "<Enter>", "Rent", Drawn(25, "Rent")},
        {25, "", "AB<Bksp><Enter>", "A ", Drawn(25, "A")},
        {25, "", "ABCD<Left><Left><Bksp><Enter>", "A CD", Drawn(25, "A_CD")},
        {25, "", "ABC<Left><Left><Ins><Enter>", "A BC", Drawn(25, "A BC")},
        {25, "", "ABC<Left><Left><Del><Enter>", "AC", Drawn(25, "AC")},
        {25, "", "A<Left><Del><Enter>", "A", Drawn(25, "A")},
        {25, "", kAlphabet + "<Enter>", kAlphabet.substr(0, 25), Drawn(25, kAlphabet.substr(0, 25))},
        // Right on a fresh field moves once; cell 1 stays empty though it shows a blank.
        {25, "", "<Right><Right><Right>X<Enter>", "X", Drawn(25, " X")},
        // Insert on a fresh field: a blank cell at the cursor, the empty cell 2 shown as blank.
        {25, "", "<Ins><Enter>", " ", Drawn(25, "  ")},
        // Every printable character is stored as typed, code page 437 from 128 up included;
        // control characters other than the editing keys (Tab, Esc, Ctrl-G, ...) and byte 127
        // are not, so they never reach the register or the printer.
        {25, "", "a 1,.$%-<Enter>", "a 1,.$%-", Drawn(25, "a 1,.$%-")},
        {25, "", "\x81\xe1\xff<Enter>", "\x81\xe1\xff", Drawn(25, "\x81\xe1\xff")},
        {25, "", "<Esc><Tab>x<C-g><C-b><C-e><C-z>\x7f\x1cy<Enter>", "xy", Drawn(25, "xy")},
        // A text already stored with control characters is kept as it is.
        {25, "A\tB\x1b", "<Enter>", "A\tB\x1b", Drawn(25, "A\tB\x1b")},
        {25, "", "<Up><Home><F1>ok<Enter>", "ok", Drawn(25, "ok")},
        // Editing an initial text.
        {25, "Rent", "<Right>a<Enter>", "Rant", Drawn(25, "Rant")},
        {25, "Rent", "<Ins><Enter>", " Rent", Drawn(25, " Rent")},
        {25, "Rent", "<Del><Enter>", "ent", Drawn(25, "ent")},
        {25, "Rent", "<Right><Del><Enter>", "Rnt", Drawn(25, "Rnt")},
        {25, "Rent", "<Right><Right><Right><Right><Ins><Enter>", "Rent ", Drawn(25, "Rent ")},
        {25, "Rent", "<Right><Right><Right><Right><Right>s<Enter>", "Rents", Drawn(25, "Rents")},
        // A full field: Del pulls in an empty cell, Ins drops the last character.
        {5, "", "ABCDE<Left><Left><Left><Left><Left><Del><Enter>", "BCDE", Drawn(5, "BCDE")},
        {5, "", "ABCDE<Left><Left><Left><Left><Left><Ins><Enter>", " ABCD", Drawn(5, " ABCD")},
        {5, "ABCDE", "<Right><Right><Del><Enter>", "ABDE", Drawn(5, "ABDE")},
        // An initial text longer than the field is cut to its width.
        {5, "ABCDEFG", "<Enter>", "ABCDE", Drawn(5, "ABCDE")},
        // Whatever bytes a stored text holds come back unchanged, NUL bytes included.
        {25, std::string("AB\0\0CD", 6), "<Enter>", std::string("AB\0\0CD", 6),
         Drawn(25, std::string("AB\0\0CD", 6))},
        {25, std::string("A\0C", 3), "<Right><Del><Enter>", "AC", Drawn(25, "AC")},
        // The control-key forms of the editing keys.
        {25, "", "AB<C-q><Enter>", "A ", Drawn(25, "A")},
        {25, "", "ABC<C-s><C-s><C-f><Enter>", "A BC", Drawn(25, "A BC")},
        {25, "", "ABC<C-s><C-s><C-a><Enter>", "AC", Drawn(25, "AC")},
        {25, "", "<C-d>X<Enter>", "X", Drawn(25, " X")},
        // A key typed ahead is the first key of the field.
        {25, "", "{x}y<Enter>", "xy", Drawn(25, "xy")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        test::TestProgram t;
        const FieldRun r = RunField(t, c.width, c.initial, c.keys);
        ASSERT_FALSE(r.waiting);
        EXPECT_EQ(r.text, c.result);
        EXPECT_EQ(test::TrimRight(t.row(9)), c.row);
        EXPECT_EQ(test::TrimRight(t.row(8)), " Description");
        EXPECT_EQ(test::TrimRight(t.row(10)), "");
        EXPECT_EQ(t.cursorRow(), 10);
        EXPECT_EQ(t.cursorColumn(), 1);
        EXPECT_FALSE(t.cursorVisible());
    }
}

TEST(TextField, EachEditingKeyLeavesTheCursorOnItsCell) {
    struct Case {
        int width;
        std::string initial;
        std::string keys;
        std::string row;
        int cursorColumn;  // cell i stands at column i + 1
    };
    const Case cases[] = {
        {25, "", "", Drawn(25, ""), 2},
        {25, "Rent", "", Drawn(25, "Rent"), 2},
        {25, "", "{q}", Drawn(25, "q"), 3},
        {25, "", "ABC<Left><Left><Ins>", Drawn(25, "A BC"), 3},
        {25, "", "ABC<Left><Left><Left><Del>", Drawn(25, "BC"), 2},
        {25, "", "ABCD<Left><Left><Bksp>", Drawn(25, "A_CD"), 3},
        {25, "", "A<Left><Left>", Drawn(25, "A"), 2},
        {25, "", "<Right><Right>", Drawn(25, " "), 3},
        {25, "", "AB<Right>", Drawn(25, "AB"), 4},  // no further right than just past the text
        {25, "Rent", "<Right><Right><Right><Right><Right>", Drawn(25, "Rent"), 6},
        {25, "", kAlphabet.substr(0, 25), Drawn(25, kAlphabet.substr(0, 25)), 27},
        {25, "", kAlphabet, Drawn(25, kAlphabet.substr(0, 25)), 27},
        // On the closing bracket Ins changes nothing; Left still works.
        {5, "", "ABCDE<Ins>", Drawn(5, "ABCDE"), 7},
        {5, "", "ABCDE<Right>", Drawn(5, "ABCDE"), 7},
        {5, "", "ABCDE<Left>", Drawn(5, "ABCDE"), 6},
        {5, "", "ABCDE<Bksp>", Drawn(5, "ABCD"), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        test::TestProgram t;
        const FieldRun r = RunField(t, c.width, c.initial, c.keys);
        ASSERT_TRUE(r.waiting);
        EXPECT_EQ(test::TrimRight(t.row(9)), c.row);
        EXPECT_EQ(t.cursorRow(), 9);
        EXPECT_EQ(t.cursorColumn(), c.cursorColumn);
        EXPECT_TRUE(t.cursorVisible());
    }
}

TEST(TextField, WidestFieldFillsTheRowWithoutWrapping) {
    const std::string full(78, 'x');
    {
        test::TestProgram t;
        const FieldRun r = RunField(t, 78, "", full + "y");
        ASSERT_TRUE(r.waiting);
        EXPECT_EQ(t.row(9), ">" + full + "<");
        EXPECT_EQ(t.cursorRow(), 9);
        EXPECT_EQ(t.cursorColumn(), 80);
        EXPECT_EQ(test::TrimRight(t.row(10)), "");
    }
    {
        test::TestProgram t;
        const FieldRun r = RunField(t, 78, "", full + "y<Left>z<Enter>");
        ASSERT_FALSE(r.waiting);
        EXPECT_EQ(r.text, full.substr(0, 77) + "z");
        EXPECT_EQ(t.row(9), ">" + full.substr(0, 77) + "z<");
        EXPECT_EQ(test::TrimRight(t.row(10)), "");
        EXPECT_EQ(t.cursorRow(), 10);
        EXPECT_EQ(t.cursorColumn(), 1);
    }
}

}  // namespace
}  // namespace tallybook
