/*
 * Checks that YesNoPrompt answers only to y or n in either case and echoes nothing. The cursor
 * stays just after the question: hidden once answered, shown while it waits.
 */
#include <gtest/gtest.h>

#include "input/input.h"
#include "support/harness.h"

namespace tallybook {
namespace {

void AskQuestion(test::TestProgram& t) {
    Screen& s = t.p.platform.screen;
    PlaceCursor(s, 8, 1);
    // The question fills columns 1 to 22, so the answer is awaited at column 23.
    Write(s, " Print a check? (y/n) ");
}

TEST(YesNoPrompt, TakesOnlyYAndNInEitherCase) {
    struct Case {
        const char* keys;
        int expected;
    };
    // Braces mark a key typed before the prompt; it is taken as the answer.
    const Case cases[] = {
        {"y", kYes},
        {"Y", kYes},
        {"n", kNo},
        {"N", kNo},
        // Enter, other letters, digits, control and extended keys are ignored.
        {"<Enter>x1 <Esc><C-y><Left><Del>y", kYes},
        {"<Enter>an", kNo},
        // A key typed ahead answers the question.
        {"{y}", kYes},
        {"{n}y", kNo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        test::TestProgram t;
        AskQuestion(t);
        const std::string before = t.screen();
        t.keys(c.keys);
        int answer = -1;
        ASSERT_FALSE(t.run([&](Program& p) { answer = YesNoPrompt(p.platform); }));
        EXPECT_EQ(answer, c.expected);
        EXPECT_EQ(t.screen(), before);  // nothing echoed
        EXPECT_EQ(t.cursorRow(), 8);
        EXPECT_EQ(t.cursorColumn(), 23);
        EXPECT_FALSE(t.cursorVisible());
    }
}

TEST(YesNoPrompt, KeepsWaitingWithTheCursorShownAfterEnter) {
    test::TestProgram t;
    AskQuestion(t);
    t.keys("<Enter>q");
    // True means the script ran out with the prompt still waiting, since neither Enter nor q
    // answers it.
    EXPECT_TRUE(t.run([](Program& p) { YesNoPrompt(p.platform); }));
    EXPECT_TRUE(t.cursorVisible());
    EXPECT_EQ(t.cursorColumn(), 23);
}

}  // namespace
}  // namespace tallybook
