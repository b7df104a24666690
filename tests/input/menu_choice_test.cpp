#include <gtest/gtest.h>

#include "input/input.h"
#include "support/harness.h"

namespace tallybook {
namespace {

// A menu drawn on row 4 with the cursor left after its prompt; the reader must not touch either.
void DrawMenu(test::TestProgram& t) {
    Screen& s = t.p.platform.screen;
    PlaceCursor(s, 2, 1);
    WriteLine(s, " A  Transactions");
    WriteLine(s, " 0  Exit");
    Write(s, " Choice? ");
}

TEST(MenuChoice, TakesZeroEnterAndLettersIgnoringEverythingElse) {
    struct Case {
        const char* keys;
        int expected;
    };
    const Case cases[] = {
        {"a", 1},
        {"A", 1},
        {"b", 2},
        {"B", 2},
        {"z", 26},
        {"Z", 26},
        {"0", 0},
        {"<Enter>", 0},
        // Digits 1-9, the characters around the letters, control and extended keys are ignored.
        {"19@[`|~<Esc><Tab><Bksp><C-a><Left><Right><Up><Del><F1>c", 3},
        {"{a}b", 2},  // a key typed before the menu was drawn never chooses from it
        {"{<Enter>}d", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        test::TestProgram t;
        DrawMenu(t);
        const std::string before = t.screen();
        t.keys(c.keys);
        int choice = -1;
        ASSERT_FALSE(t.run([&](Program& p) { choice = MenuChoice(p.platform); }));
        EXPECT_EQ(choice, c.expected);
        EXPECT_EQ(t.screen(), before);  // nothing echoed
        EXPECT_EQ(t.cursorRow(), 4);
        EXPECT_EQ(t.cursorColumn(), 10);
        EXPECT_FALSE(t.cursorVisible());
    }
}

TEST(MenuChoice, TakesExactlyOneKey) {
    test::TestProgram t;
    t.keys("xy");
    int choice = -1;
    ASSERT_FALSE(t.run([&](Program& p) { choice = MenuChoice(p.platform); }));
    EXPECT_EQ(choice, 24);
    ASSERT_EQ(t.terminal.script.size(), 1u);
    EXPECT_EQ(t.terminal.script.front().key.code, 'y');
}

TEST(MenuChoice, KeepsWaitingWithTheCursorShownWhileOnlyIgnoredKeysCome) {
    test::TestProgram t;
    DrawMenu(t);
    const std::string before = t.screen();
    t.keys("5<Esc><Down>");
    EXPECT_TRUE(t.run([](Program& p) { MenuChoice(p.platform); }));
    EXPECT_TRUE(t.cursorVisible());
    EXPECT_EQ(t.screen(), before);
    EXPECT_EQ(t.cursorColumn(), 10);
}

}  // namespace
}  // namespace tallybook
