/*
 * Checks how the 80-column, 25-row screen model moves the cursor and its text: writing a full row,
 * wrapping past column 80, scrolling only on a line end at the bottom row, and clearing a band of
 * rows.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <string>

namespace tallybook {
namespace {

TEST(Screen, FullRowThenLineEndMakesOneRow) {
    Screen s;
    Write(s, std::string(80, 'x'));
    EXPECT_EQ(s.row, 1);
    // After 80 characters the cursor waits at column 81 rather than wrapping, so the line end that
    // follows moves down one row, not two.
    EXPECT_EQ(s.column, 81);
    LineEnd(s);
    EXPECT_EQ(s.row, 2);
    EXPECT_EQ(s.column, 1);
}

TEST(Screen, CharacterPastColumn80WrapsToNextRow) {
    Screen s;
    Write(s, std::string(85, 'y'));
    EXPECT_EQ(ScreenRow(s, 1), std::string(80, 'y'));
    EXPECT_EQ(ScreenRow(s, 2).substr(0, 6), "yyyyy ");
    // Of 85 characters, 80 fill row 1 and the 5 left start row 2, leaving the cursor at column 6.
    EXPECT_EQ(s.column, 6);
}

TEST(Screen, LineEndOnBottomRowScrollsButWritingRow25DoesNot) {
    Screen s;
    PlaceCursor(s, 1, 1);
    Write(s, "top");
    PlaceCursor(s, 25, 1);
    Write(s, std::string(80, 'z'));
    EXPECT_EQ(ScreenRow(s, 1).substr(0, 3), "top");  // no scroll yet
    // Only the line end scrolls, moving row 25 up to row 24.
    LineEnd(s);
    EXPECT_EQ(ScreenRow(s, 1).substr(0, 3), "   ");
    EXPECT_EQ(ScreenRow(s, 24), std::string(80, 'z'));
    EXPECT_EQ(ScreenRow(s, 25), std::string(80, ' '));
    EXPECT_EQ(s.row, 25);
}

TEST(Screen, ClearRowsLeavesOtherRowsAndCursor) {
    Screen s;
    for (int r = 1; r <= 25; ++r) {
        PlaceCursor(s, r, 1);
        // Each row gets its own letter (row 7 is 'h'), so a cleared row and its kept neighbours
        // can be told apart.
        Write(s, std::string(80, static_cast<char>('a' + r % 26)));
    }
    PlaceCursor(s, 3, 4);
    // Clears rows 8 through 10 inclusive, as the checks on both ends show.
    ClearRows(s, 8, 10);
    EXPECT_EQ(ScreenRow(s, 7), std::string(80, 'a' + 7));
    EXPECT_EQ(ScreenRow(s, 8), std::string(80, ' '));
    EXPECT_EQ(ScreenRow(s, 10), std::string(80, ' '));
    EXPECT_EQ(ScreenRow(s, 11), std::string(80, 'a' + 11));
    EXPECT_EQ(s.row, 3);
    EXPECT_EQ(s.column, 4);
}

}  // namespace
}  // namespace tallybook
