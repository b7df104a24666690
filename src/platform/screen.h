#pragma once
// The 80 x 25 screen model. All program output is drawn here; the terminal backend only mirrors
// it, and tests read it. Rows and columns count from 1. The current column may be 81 after a
// full row of 80 characters: the next character then goes to column 1 of the next row (scrolling
// at the bottom), while a line end just moves there, so a full row and its line end make one row.

#include <array>
#include <string>
#include <string_view>

namespace tallybook {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

struct ScreenHistory;

struct Screen {
    // The rows as a ring: row 1 is cells[top], row 2 the one after it, and so on round. Scrolling
    // a line moves `top` on instead of copying 24 rows; RowCells finds a row.
    std::array<std::array<char, kScreenColumns>, kScreenRows> cells;
    int top = 0;
    int row = 1;
    int column = 1;
    bool cursorVisible = false;
    bool changed = true;  // set by every change, cleared by the terminal backend after mirroring
    // While set, every row that scrolls off the top is kept there (see screen_history.h).
    ScreenHistory* history = nullptr;

    Screen() { for (auto& r : cells) r.fill(' '); }
};

// The 80 cells of row `row` (1-25).
inline std::array<char, kScreenColumns>& RowCells(Screen& s, int row) {
    return s.cells[static_cast<std::size_t>((s.top + row - 1) % kScreenRows)];
}
inline const std::array<char, kScreenColumns>& RowCells(const Screen& s, int row) {
    return s.cells[static_cast<std::size_t>((s.top + row - 1) % kScreenRows)];
}

void ClearScreen(Screen& s);                      // all blanks, cursor at 1,1
void ClearRows(Screen& s, int firstRow, int lastRow);  // blanks rows, cursor unchanged
void PlaceCursor(Screen& s, int row, int column);
void CursorLeft(Screen& s);                       // one column left, not past column 1
void ShowCursor(Screen& s);
void HideCursor(Screen& s);

// The print channel of the screen: text at the cursor with the 80-column wrap, and line ends
// that scroll at the bottom row.
int Column(const Screen& s);
// Text that may reach past the end of the row: the part beyond goes on the next rows.
void WriteWrapping(Screen& s, std::string_view text);
inline void Write(Screen& s, std::string_view text) {
    // Most texts fit on the row where they start.
    if (text.empty()) return;
    if (s.column > kScreenColumns || text.size() > static_cast<std::size_t>(kScreenColumns + 1 - s.column)) {
        WriteWrapping(s, text);
        return;
    }
    text.copy(RowCells(s, s.row).data() + (s.column - 1), text.size());
    s.column += static_cast<int>(text.size());
    s.changed = true;
}
// The top row leaves (into the history when one is kept) and comes back blank as the bottom row.
void ScrollUp(Screen& s);
inline void LineEnd(Screen& s) {
    s.column = 1;
    if (s.row == kScreenRows) {
        ScrollUp(s);
    } else {
        ++s.row;
    }
    s.changed = true;
}
void WriteLine(Screen& s, std::string_view text);  // text, then a line end
// The same for a line of a listing: text that fits on the row is copied there and the line ends
// without a further call.
inline void WriteLineEnding(Screen& s, std::string_view text) {
    if (s.column > kScreenColumns || text.size() > static_cast<std::size_t>(kScreenColumns + 1 - s.column)) {
        WriteWrapping(s, text);
    } else {
        text.copy(RowCells(s, s.row).data() + (s.column - 1), text.size());
    }
    LineEnd(s);
}

// The 80 characters of a row, for tests and the terminal mirror.
std::string ScreenRow(const Screen& s, int row);

}  // namespace tallybook
