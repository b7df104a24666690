#pragma once
// Column and zone moves on a print channel: the screen or the printer. A channel offers
// Column(ch), Write(ch, text) and LineEnd(ch).

#include <algorithm>
#include <string_view>

namespace tallybook {

// `text`, then a line end. The screen and the printer have their own, which take both at once
// where the text fits on the line.
template <class Channel>
void WriteLineEnding(Channel& ch, std::string_view text) {
    if (!text.empty()) Write(ch, text);
    LineEnd(ch);
}

// `count` blanks written on a channel without building a string for them.
template <class Channel>
void WriteBlanks(Channel& ch, int count) {
    static constexpr std::string_view kBlanks =
        "                                                                                ";
    while (count > 0) {
        const int n = std::min(count, static_cast<int>(kBlanks.size()));
        Write(ch, kBlanks.substr(0, static_cast<std::size_t>(n)));
        count -= n;
    }
}

// Blanks up to column n; from beyond n, a line end and n - 1 blanks. The next character then
// lands in column n.
template <class Channel>
void MoveToColumn(Channel& ch, int n) {
    int column = Column(ch);
    if (column > n) {
        LineEnd(ch);
        column = 1;
    }
    if (column < n) WriteBlanks(ch, n - column);
}

// Print zones are 14 columns wide, starting at columns 1, 15, 29, 43 and 57. Below column 57 at
// least one blank and on to the next zone's start; from column 57 on, a line end.
template <class Channel>
void ZoneMove(Channel& ch) {
    int column = Column(ch);
    if (column >= 57) {
        LineEnd(ch);
        return;
    }
    int next = ((column - 1) / 14 + 1) * 14 + 1;
    WriteBlanks(ch, next - column);
}

}  // namespace tallybook
