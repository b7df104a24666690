#include "carlog/car_log_menu.h"

#include <gtest/gtest.h>

#include "carlog/car_log_fixture.h"
#include "app/main_menu.h"

namespace tallybook::test {
namespace {

constexpr const char* kCarLogMenu =
    " Car Log\n"
    "\n"
    "     0 - Return to main menu\n"
    "     A - New log entry\n"
    "     B - Scan entries\n"
    "\n";

TEST(CarLogMenu, ShowsItsChoicesAndIgnoresOtherKeys) {
    TestProgram t;
    t.keys("c1Z<Esc><Left>");
    EXPECT_TRUE(t.run(CarLogMenu));
    EXPECT_EQ(t.screen(), std::string(kCarLogMenu) + std::string(19, '\n'));
    EXPECT_EQ(t.cursorRow(), 7);
    EXPECT_EQ(t.cursorColumn(), 1);
    EXPECT_EQ(t.row(2), Padded(" "));
}

// Choice C of the main menu opens CARLOG (creating it), 0 or Enter go back, and the main menu
// closes the file.
TEST(CarLogMenu, MainMenuChoiceCOpensTheLogAndComesBackWithItClosed) {
    for (const char* back : {"0", "<Enter>"}) {
        SCOPED_TRACE(back);
        TestProgram t;
        t.keys("C");
        EXPECT_TRUE(t.run(MainMenu));
        EXPECT_TRUE(IsOpen(t.p.platform.files.carlog));
        EXPECT_EQ(Rows(t, 1, 6), kCarLogMenu);
        t.keys(back);
        EXPECT_TRUE(t.run(MainMenu));
        EXPECT_FALSE(IsOpen(t.p.platform.files.carlog));
        EXPECT_EQ(TrimRight(t.row(1)), " TALLYBOOK-PRO");
        EXPECT_EQ(t.readFile("CARLOG"), "");
    }
}

// New entries and the scan each come back to the menu, drawn afresh; the count follows the
// entries made.
TEST(CarLogMenu, EntriesAndScanComeBackToTheMenu) {
    TestProgram t;
    t.keys("AKent<Enter>9<Enter>Stow<Enter>7.5<Enter><Enter>");
    EXPECT_TRUE(t.run(CarLogMenu));
    EXPECT_EQ(t.screen(), std::string(kCarLogMenu) + std::string(19, '\n'));
    EXPECT_EQ(t.p.carLog.carLogCount, 2);
    t.keys("b2<Enter>n0");
    EXPECT_TRUE(t.run(CarLogMenu));
    EXPECT_EQ(t.screen(), std::string(kCarLogMenu) + std::string(19, '\n'));
    t.keys("0");
    EXPECT_FALSE(t.run(CarLogMenu));
    EXPECT_EQ(t.readFile("CARLOG"), LogFileBytes({{"Kent", 9}, {"Stow", 7.5}}));
}

}  // namespace
}  // namespace tallybook::test
