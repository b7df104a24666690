/*
 * Holds a text screen as rows of character cells, with a 1-based cursor, a cursor-visible flag and
 * a changed flag that the altering calls set. ScrollUp hands the first row to the attached
 * history, if any, before blanking it and advancing top. Writes fill rows from the cursor onward.
 */
#include "platform/screen.h"

#include <algorithm>
#include <cstring>

#include "platform/screen_history.h"

namespace tallybook {

void ScrollUp(Screen& s) {
    std::array<char, kScreenColumns>& leaving = RowCells(s, 1);
    if (s.history != nullptr) AddHistoryRow(*s.history, leaving);
    leaving.fill(' ');
    // The advance wraps at kScreenRows, so top kScreenRows-1 becomes 0.
    s.top = (s.top + 1) % kScreenRows;
}

void ClearScreen(Screen& s) {
    for (auto& r : s.cells) r.fill(' ');
    s.top = 0;
    s.row = 1;
    s.column = 1;
    s.changed = true;
}

void ClearRows(Screen& s, int firstRow, int lastRow) {
    // Out-of-range bounds are clamped, and a firstRow past lastRow clears nothing but still marks
    // the screen changed.
    firstRow = std::max(firstRow, 1);
    lastRow = std::min(lastRow, kScreenRows);
    for (int r = firstRow; r <= lastRow; ++r) RowCells(s, r).fill(' ');
    s.changed = true;
}

void PlaceCursor(Screen& s, int row, int column) {
    s.row = std::clamp(row, 1, kScreenRows);
    s.column = std::clamp(column, 1, kScreenColumns);
    s.changed = true;
}

void CursorLeft(Screen& s) {
    // Stops at column 1 without moving to the row above.
    if (s.column > 1) --s.column;
    s.changed = true;
}

void ShowCursor(Screen& s) {
    s.cursorVisible = true;
    s.changed = true;
}

void HideCursor(Screen& s) {
    s.cursorVisible = false;
    s.changed = true;
}

int Column(const Screen& s) { return s.column; }

void WriteWrapping(Screen& s, std::string_view text) {
    // As many characters at a time as fit on the row; a character that finds the row full first
    // moves to the next one.
    std::size_t done = 0;
    while (done < text.size()) {
        if (s.column > kScreenColumns) LineEnd(s);
        // Room counts the cursor's own cell. At column kScreenColumns-1 it is 2, so a third
        // character meets a full row first.
        const std::size_t room = static_cast<std::size_t>(kScreenColumns + 1 - s.column);
        const std::size_t n = std::min(room, text.size() - done);
        std::memcpy(RowCells(s, s.row).data() + (s.column - 1), text.data() + done, n);
        s.column += static_cast<int>(n);
        done += n;
    }
    if (!text.empty()) s.changed = true;
}

void WriteLine(Screen& s, std::string_view text) {
    Write(s, text);
    LineEnd(s);
}

std::string ScreenRow(const Screen& s, int row) {
    const auto& r = RowCells(s, row);
    return std::string(r.begin(), r.end());
}

}  // namespace tallybook
