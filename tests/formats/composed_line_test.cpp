#include "formats/composed_line.h"

#include <gtest/gtest.h>

#include <limits>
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

// Pieces of every length up to 40, each of characters unlike its neighbours'.
std::vector<std::string> PiecesOfEveryLength() {
    const std::string chars = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::vector<std::string> pieces;
    for (std::size_t n = 1; n <= 40; ++n) pieces.push_back(chars.substr(n % 20, n));
    pieces.push_back("\n");
    return pieces;
}

const std::vector<Case> kCases = {
    {"pieces of every short length", 1, PiecesOfEveryLength()},
    {"short fields and moves", 1, {"Jan", " 5 ", "@8", "Rent", " Paid To: ", "Landlord", "   $1200.00", "\n"}},
    {"move back from past the column ends the line", 1, {std::string(30, 'a'), "@28", "x", "\n"}},
    {"a line that fills the row exactly", 1, {std::string(79, 'b'), "c", "@5", "d", "\n"}},
    {"wrap in the middle of a piece", 70, {std::string(25, 'e'), "@8", "f", "\n"}},
    {"a piece longer than the buffer", 3, {"g", std::string(300, 'h'), "@10", "i", "\n"}},
    {"many pieces beyond the buffer", 1, {std::string(200, 'j'), std::string(100, 'k'), "\n", "l", "\n"}},
    {"a full row and its line end make one row", 1, {std::string(80, 'm'), "\n", "n", "\n"}},
    {"a line that ends exactly at the row's end", 70, {std::string(11, 'o'), "\n", "\n"}},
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

// Numbers written straight into the line read as FormatWithPicture and PlainNumber write them:
// near half cents, at the edges of the fields and of ten million, signs and zeros, and what is
// not a number.
TEST(ComposedLine, NumbersInTheLineReadAsTheirFormats) {
    const double amounts[] = {0.0, -0.0, 0.004, -0.004, 0.005, -0.005, 0.01, 1.005, 2.345, 12.999, -63.159999999999,
                              4764.110000000001, 0.1 + 0.2, 1234567.89, -1234567.89, 9999999.99, 9999999.995,
                              -999999.99, -9999999.99, 10000000.0, 1e15, -1e-9, 5e-324,
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    for (const double amount : amounts) {
        for (const Picture picture : {Picture::Dollars11, Picture::Dollars12, Picture::Asterisk13}) {
            Printer printer;
            ComposedLine<Printer> line(printer);
            WritePicture(line, amount, picture);
            LineEnd(line);
            EXPECT_EQ(printer.pending, FormatWithPicture(amount, picture) + "\r\n")
                << amount << " picture " << static_cast<int>(picture);
        }
    }
    // Every cent from 0 to 2,000.00 and a spread beyond, both signs.
    for (long cents = -200000; cents <= 200000; ++cents) {
        for (const double amount : {static_cast<double>(cents) / 100, static_cast<double>(cents) * 49.99}) {
            Printer printer;
            ComposedLine<Printer> line(printer);
            WritePicture(line, amount, Picture::Dollars11);
            LineEnd(line);
            ASSERT_EQ(printer.pending, FormatWithPicture(amount, Picture::Dollars11) + "\r\n") << amount;
        }
    }
    for (const long number : {0L, 1L, -1L, 9L, 10L, -10L, 99L, 100L, 32767L, -32768L, 9999999L, -9999999L,
                              10000000L, -10000000L, 123456789L}) {
        Printer printer;
        ComposedLine<Printer> line(printer);
        WritePlainNumber(line, number);
        LineEnd(line);
        EXPECT_EQ(printer.pending, PlainNumber(number) + "\r\n") << number;
    }
}

}  // namespace
}  // namespace tallybook
