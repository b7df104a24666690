/*
 * Tests that column moves, zone moves and the 80-column line width behave alike on the screen and
 * on the printer. A typed suite runs each case on both channels. Each channel is read back the
 * same way: how many lines it has ended and the text of its open line. The screen is read from its
 * cursor row and its row text, and the printer from the CRLF pairs in its pending bytes. The last
 * tests cover printer bytes and screen scrolling.
 */
#include "formats/print_moves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/printer.h"
#include "platform/screen.h"
#include "formats/number_format.h"

namespace tallybook {
namespace {

// The same moves must behave alike on both channels. Each channel is read back as the lines it
// has ended and the text of its open line.
int LinesEnded(const Screen& s) { return s.row - 1; }
std::string OpenLine(const Screen& s) {
    // The column can stand at 81 after a full 80-character row, so clamping keeps the slice at
    // most 80 characters: column 81 gives 80 characters, and column 1 gives an empty string.
    return ScreenRow(s, s.row).substr(0, static_cast<std::size_t>(std::min(s.column, 81) - 1));
}

std::string Bytes(Printer& p) {
    return p.pending;
}
int LinesEnded(Printer& p) {
    std::string bytes = Bytes(p);
    int count = 0;
    // Each search resumes two bytes past the previous match, so every CRLF pair is counted once.
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) {
        ++count;
    }
    return count;
}
std::string OpenLine(Printer& p) {
    std::string bytes = Bytes(p);
    std::size_t end = bytes.rfind("\r\n");
    // With no line ended yet, all the bytes are the open line.
    return end == std::string::npos ? bytes : bytes.substr(end + 2);
}

template <class Channel>
class PrintMoves : public ::testing::Test {
protected:
    Channel ch;
    // Puts the channel at `column` of its first line by writing dots.
    void startAt(int column) { Write(ch, std::string(static_cast<std::size_t>(column - 1), '.')); }
};

using Channels = ::testing::Types<Screen, Printer>;
TYPED_TEST_SUITE(PrintMoves, Channels);

TYPED_TEST(PrintMoves, ColumnMove) {
    struct Case {
        int from;
        int to;
        int linesEnded;
        std::string openLine;
    };
    // A target left of or equal to a column already passed ends the line and pads with blanks.
    // From 10 to 8 that gives one line end and seven blanks, while from 8 to 8 nothing is written.
    const Case cases[] = {
        {7, 8, 0, "...... "},
        {8, 8, 0, "......."},
        {10, 8, 1, "       "},
        {1, 1, 0, ""},
        {1, 50, 0, std::string(49, ' ')},
        {2, 1, 1, ""},
        {81, 8, 1, "       "},  // after a full line only one line end
    };
    for (const Case& c : cases) {
        TypeParam channel;
        Write(channel, std::string(static_cast<std::size_t>(c.from - 1), '.'));
        MoveToColumn(channel, c.to);
        EXPECT_EQ(Column(channel), c.to) << "from " << c.from << " to " << c.to;
        EXPECT_EQ(LinesEnded(channel), c.linesEnded) << "from " << c.from << " to " << c.to;
        EXPECT_EQ(OpenLine(channel), c.openLine) << "from " << c.from << " to " << c.to;
    }
}

TYPED_TEST(PrintMoves, ZoneMove) {
    struct Case {
        int from;
        int to;  // column afterwards
        int linesEnded;
    };
    // Zones start at 1, 15, 29, 43 and 57, and a move goes to the next start beyond the cursor.
    // From 57 onward it ends the line instead and lands at column 1.
    const Case cases[] = {
        {1, 15, 0}, {2, 15, 0}, {14, 15, 0}, {15, 29, 0}, {16, 29, 0}, {29, 43, 0},
        {43, 57, 0}, {56, 57, 0}, {57, 1, 1}, {70, 1, 1}, {81, 1, 1},
    };
    for (const Case& c : cases) {
        TypeParam channel;
        Write(channel, std::string(static_cast<std::size_t>(c.from - 1), '.'));
        ZoneMove(channel);
        EXPECT_EQ(Column(channel), c.to) << "from " << c.from;
        EXPECT_EQ(LinesEnded(channel), c.linesEnded) << "from " << c.from;
        if (c.linesEnded == 0) {
            EXPECT_EQ(OpenLine(channel), std::string(static_cast<std::size_t>(c.from - 1), '.') +
                                        std::string(static_cast<std::size_t>(c.to - c.from), ' '));
        }
    }
}

// PlainNumber adds a sign position and a trailing blank. "Jan" followed by " 5 " reaches column 7,
// and " 15 " reaches column 8.
TYPED_TEST(PrintMoves, PlainNumberAfterMonthNameLeavesTheColumn) {
    Write(this->ch, "Jan");
    Write(this->ch, PlainNumber(5));
    EXPECT_EQ(Column(this->ch), 7);
    TypeParam other;
    Write(other, "Jan");
    Write(other, PlainNumber(15));
    EXPECT_EQ(Column(other), 8);
    EXPECT_EQ(OpenLine(other), "Jan 15 ");
}

TYPED_TEST(PrintMoves, LineWidth) {
    this->startAt(1);
    Write(this->ch, std::string(80, 'a'));
    LineEnd(this->ch);  // a full line and its own line end make one line
    Write(this->ch, std::string(80, 'b') + "ccccc");
    // The 85 characters wrap after 80, so there are two line ends in all and five characters left
    // open.
    EXPECT_EQ(LinesEnded(this->ch), 2);
    EXPECT_EQ(OpenLine(this->ch), "ccccc");
    EXPECT_EQ(Column(this->ch), 6);
}

TEST(PrinterLines, LongLineWrapsAfterColumn80WithCrLf) {
    Printer p;
    WriteLine(p, std::string(80, 'x') + "yyyyy");
    WriteLine(p, std::string(80, 'z'));
    // Only the wrap inserts CRLF after the x's, and a line of exactly 80 z's gets a single CRLF.
    EXPECT_EQ(Bytes(p), std::string(80, 'x') + "\r\nyyyyy\r\n" + std::string(80, 'z') + "\r\n");
}

TEST(PrinterLines, ColumnMoveBackWritesCrLfAndBlanks) {
    Printer p;
    Write(p, "123456789");
    MoveToColumn(p, 8);
    Write(p, "X");
    EXPECT_EQ(Bytes(p), "123456789\r\n       X");
}

TEST(ScreenLines, ZoneMoveOnBottomRowScrolls) {
    Screen s;
    PlaceCursor(s, 1, 1);
    Write(s, "first");
    PlaceCursor(s, 25, 60);
    ZoneMove(s);
    EXPECT_EQ(s.row, 25);
    EXPECT_EQ(s.column, 1);
    // A zone move on the bottom row scrolls the screen up, so "first" leaves row 1 and the cursor
    // stays on row 25.
    EXPECT_EQ(ScreenRow(s, 1).substr(0, 5), "     ");
}

}  // namespace
}  // namespace tallybook
