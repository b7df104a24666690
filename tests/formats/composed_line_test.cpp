#include "formats/composed_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/printer.h"
#include "platform/screen.h"
#include "formats/print_moves.h"

namespace tallybook {
namespace {

// A line composed in the buffer must reach the channel exactly as the same pieces written one by
// one: the same wraps at column 80, the same column moves, the same line ends.
struct Case {
    const char* name;
    int startColumn;  // where the channel's cursor stands before the line
    std::vector<std::string> pieces;  // "\n" is a line end, "@N" a move to column N
};

template <class Channel>
void WritePieces(Channel& ch, const std::vector<std::string>& pieces) {
    for (const std::string& piece : pieces) {
        if (piece == "\n") {
            LineEnd(ch);
        } else if (piece.starts_with("@")) {
            MoveToColumn(ch, std::stoi(piece.substr(1)));
        } else {
            Write(ch, piece);
        }
    }
}

const std::vector<Case> kCases = {
    {"short fields and moves", 1, {"Jan", " 5 ", "@8", "Rent", " Paid To: ", "Landlord", "   $1200.00", "\n"}},
    {"move back from past the column ends the line", 1, {std::string(30, 'a'), "@28", "x", "\n"}},
    {"a line that fills the row exactly", 1, {std::string(79, 'b'), "c", "@5", "d", "\n"}},
    {"wrap in the middle of a piece", 70, {std::string(25, 'e'), "@8", "f", "\n"}},
    {"a piece longer than the buffer", 3, {"g", std::string(300, 'h'), "@10", "i", "\n"}},
    {"many pieces beyond the buffer", 1, {std::string(200, 'j'), std::string(100, 'k'), "\n", "l", "\n"}},
};

TEST(ComposedLine, PrinterGetsTheBytesOfThePiecesWrittenOneByOne) {
    for (const Case& c : kCases) {
        Printer direct;
        Printer composed;
        WriteBlanks(direct, c.startColumn - 1);
        WriteBlanks(composed, c.startColumn - 1);
        WritePieces(direct, c.pieces);
        {
            ComposedLine<Printer> line(composed);
            WritePieces(line, c.pieces);
        }
        EXPECT_EQ(composed.pending, direct.pending) << c.name;
        EXPECT_EQ(Column(composed), Column(direct)) << c.name;
    }
}

TEST(ComposedLine, ScreenShowsThePiecesWrittenOneByOne) {
    for (const Case& c : kCases) {
        Screen direct;
        Screen composed;
        ClearScreen(direct);
        ClearScreen(composed);
        PlaceCursor(direct, 20, c.startColumn);
        PlaceCursor(composed, 20, c.startColumn);
        WritePieces(direct, c.pieces);
        {
            ComposedLine<Screen> line(composed);
            WritePieces(line, c.pieces);
        }
        for (int row = 1; row <= kScreenRows; ++row) {
            EXPECT_EQ(ScreenRow(composed, row), ScreenRow(direct, row)) << c.name << " row " << row;
        }
        EXPECT_EQ(composed.row, direct.row) << c.name;
        EXPECT_EQ(composed.column, direct.column) << c.name;
    }
}

}  // namespace
}  // namespace tallybook
