/*
 * Tests the laying out of the class menu. Classes keep their number from their place in the list,
 * but they stand in columns by kind, under the headings EXPENSE, REVENUE and NEITHER, or OTHER for
 * a kind with no label. "0 No class" is always the last line. LayOutClassMenu gives no lines when
 * the full names do not fit. LayOutClassMenuCutShort then tries again with shorter names, and
 * gives nothing only when not even one letter fits. The demo case checks that the layout of the
 * demo CLASS file gives the menu stored beside it.
 */
#include "setup/class_menu_layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "business/business_files.h"
#include "support/harness.h"

namespace tallybook {
namespace {

using test::TestProgram;

// Builds the items in list order from name and kind pairs; the layouts below number them by this
// order, 1 upward.
std::vector<ClassItem> Classes(const std::vector<std::pair<std::string, int>>& list) {
    std::vector<ClassItem> classes;
    for (const auto& [name, kind] : list) classes.push_back(MakeClassItem(name, kind));
    return classes;
}

TEST(ClassMenuLayout, TheDemoClassesGiveTheDemoMenu) {
    TestProgram t;
    // Both demo files are copied into the program's folder so that ReadClassFile and
    // ReadClassMenuFile find them on its drive.
    for (const char* name : {"CLASS", "SCREEN"}) {
        std::filesystem::copy_file(std::filesystem::path(TALLYBOOK_DEMO_DIR) / name, t.dir.path / name);
    }
    std::optional<ClassMenuLines> lines = LayOutClassMenu(ReadClassFile(t.p.platform.drives));
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, ReadClassMenuFile(t.p.platform.drives));
}

TEST(ClassMenuLayout, TenRowsOfOneKindStillStandOnTheGrid) {
    std::vector<ClassItem> classes;
    for (int i = 1; i <= 10; ++i) classes.push_back(MakeClassItem("Expense " + std::to_string(i), 1));
    classes.push_back(MakeClassItem("Sales", 2));
    classes.push_back(MakeClassItem("Draw", 3));
    const ClassMenuLines expected = {
        "     EXPENSE                     REVENUE                     NEITHER",
        "   1 Expense 1                11 Sales                    12 Draw",
        "   2 Expense 2",
        "   3 Expense 3",
        "   4 Expense 4",
        "   5 Expense 5",
        "   6 Expense 6",
        "   7 Expense 7",
        "   8 Expense 8",
        "   9 Expense 9",
        "  10 Expense 10",
        "   0 No class",
    };
    EXPECT_EQ(LayOutClassMenu(classes), expected);
}

TEST(ClassMenuLayout, MoreThanThreeColumnsArePackedCloser) {
    std::vector<ClassItem> classes;
    for (int i = 1; i <= 20; ++i) classes.push_back(MakeClassItem("Item " + std::to_string(i), 1));
    for (const char* name : {"Sales", "Fees", "Tips"}) classes.push_back(MakeClassItem(name, 2));
    for (const char* name : {"Draw", "Loan"}) classes.push_back(MakeClassItem(name, 3));
    const ClassMenuLines expected = {
        "     EXPENSE                                REVENUE      NEITHER",
        "   1 Item 1    10 Item 10   19 Item 19   21 Sales     24 Draw",
        "   2 Item 2    11 Item 11   20 Item 20   22 Fees      25 Loan",
        "   3 Item 3    12 Item 12                23 Tips",
        "   4 Item 4    13 Item 13",
        "   5 Item 5    14 Item 14",
        "   6 Item 6    15 Item 15",
        "   7 Item 7    16 Item 16",
        "   8 Item 8    17 Item 17",
        "   9 Item 9    18 Item 18",
        "",
        "   0 No class",
    };
    EXPECT_EQ(LayOutClassMenu(classes), expected);
}

TEST(ClassMenuLayout, KindsWithoutALabelGetAColumnOfTheirOwnAndQuotesShowAsApostrophes) {
    std::vector<ClassItem> classes = Classes({{"Rent", 1}, {"Old 5\" class", 0}, {"Sales", 2}});
    // Class 2 gets a kind with no label. It moves to an OTHER column after REVENUE but keeps
    // number 2, and its double quote prints as an apostrophe.
    classes[1].classKind = NumberItem{"7", 7};
    std::optional<ClassMenuLines> lines = LayOutClassMenu(classes);
    ASSERT_TRUE(lines);
    EXPECT_EQ((*lines)[0], "     EXPENSE                     REVENUE                     OTHER");
    EXPECT_EQ((*lines)[1], "   1 Rent                      3 Sales                     2 Old 5' class");
}

// Every class number from 1 to `count` shows exactly once, and no line passes column 80.
void ExpectEveryClassOnce(const ClassMenuLines& lines, int count) {
    // seen[n] counts how often class n was found; index 0 stays unused.
    std::vector<int> seen(static_cast<std::size_t>(count + 1), 0);
    const std::regex entry("(^| )([0-9]+) ");
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), 80u) << lines[i];
        for (std::sregex_iterator m(lines[i].begin(), lines[i].end(), entry), end; m != end; ++m) {
            int n = std::stoi((*m)[2]);
            ASSERT_GE(n, 1);
            ASSERT_LE(n, count);
            ++seen[static_cast<std::size_t>(n)];
        }
    }
    for (int n = 1; n <= count; ++n) EXPECT_EQ(seen[static_cast<std::size_t>(n)], 1) << "class " << n;
}

TEST(ClassMenuLayout, ClassesThatDoNotFitInFullFitWithTheirNamesCutShort) {
    std::vector<ClassItem> classes;
    for (int i = 1; i <= 100; ++i) {
        // i % 3 spreads the classes over kinds 2, 3 and 1 in turn.
        classes.push_back(MakeClassItem("Long class name " + std::to_string(i), 1 + i % 3));
    }
    // A hundred classes of three kinds need twelve columns of ten: no room even for one letter.
    EXPECT_FALSE(LayOutClassMenu(classes));
    EXPECT_FALSE(LayOutClassMenuCutShort(classes));

    // resize keeps the first 80, then the first 40 classes. Neither count fits with full names,
    // but both fit cut short.
    for (int count : {80, 40}) {
        classes.resize(static_cast<std::size_t>(count));
        EXPECT_FALSE(LayOutClassMenu(classes)) << count;
        std::optional<ClassMenuLines> cut = LayOutClassMenuCutShort(classes);
        ASSERT_TRUE(cut) << count;
        ExpectEveryClassOnce(*cut, count);
        EXPECT_EQ((*cut)[11], "   0 No class");
    }
    // Forty classes leave room for names cut to seven characters.
    EXPECT_EQ(LayOutClassMenuCutShort(classes)->at(1).substr(0, 26), "   3 Long cl   30 Long cl ");
}

}  // namespace
}  // namespace tallybook
