/*
 * Tests two asking helpers through the test harness. AskNumberInRange keeps asking until a number
 * lies in range. AskMenu takes only keys that name a listed choice. Each test scripts keys and
 * runs the call in a TestProgram.
 */
#include "input/ask.h"

#include <gtest/gtest.h>

#include "support/harness.h"

namespace tallybook {
namespace {

TEST(AskNumberInRange, RefusedNumbersAreAskedAgainOnTheNextRow) {
    test::TestProgram t;
    PlaceCursor(t.p.platform.screen, 3, 1);
    // 0 and 12 lie outside 1..10, so each is refused and asked again one row lower; 5 is taken.
    t.keys("0<Enter>12<Enter>5<Enter>");
    double answer = 0;
    t.run([&](Program& p) { answer = AskNumberInRange(p.platform, 2, 1, 10); });
    EXPECT_EQ(answer, 5);
    EXPECT_EQ(test::Rows(t, 3, 6), ">0_<\n>12<\n>5_<\n\n");
}

enum class Choices { Back = 0, First = 1, Second = 2 };

TEST(AskMenu, TakesOnlyTheListedChoices) {
    struct Case {
        const char* keys;
        Choices expected;
    };
    // Unlisted keys such as c, z and d are skipped until a listed one comes.
    const Case cases[] = {{"cb", Choices::Second}, {"zA", Choices::First}, {"d<Enter>", Choices::Back}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        test::TestProgram t;
        t.keys(c.keys);
        Choices answer = Choices::Back;
        // A false result means the call returned before the scripted keys ran out.
        EXPECT_FALSE(t.run([&](Program& p) { answer = AskMenu(p.platform, Choices::Second); }));
        EXPECT_EQ(answer, c.expected);
    }
}

}  // namespace
}  // namespace tallybook
