#include "platform/screen.h"

#include <algorithm>

#include "platform/screen_history.h"

namespace tallybook {

namespace {

void ScrollUp(Screen& s) {
    if (s.history != nullptr) AddHistoryRow(*s.history, s.cells.front());
    std::move(s.cells.begin() + 1, s.cells.end(), s.cells.begin());
    s.cells.back().fill(' ');
}

}  // namespace

void ClearScreen(Screen& s) {
    for (auto& r : s.cells) r.fill(' ');
    s.row = 1;
    s.column = 1;
    s.changed = true;
}

void ClearRows(Screen& s, int firstRow, int lastRow) {
    firstRow = std::max(firstRow, 1);
    lastRow = std::min(lastRow, kScreenRows);
    for (int r = firstRow; r <= lastRow; ++r) s.cells[r - 1].fill(' ');
    s.changed = true;
}

void PlaceCursor(Screen& s, int row, int column) {
    s.row = std::clamp(row, 1, kScreenRows);
    s.column = std::clamp(column, 1, kScreenColumns);
    s.changed = true;
}

void CursorLeft(Screen& s) {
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

void LineEnd(Screen& s) {
    s.column = 1;
    if (s.row == kScreenRows) {
        ScrollUp(s);
    } else {
        ++s.row;
    }
    s.changed = true;
}

void Write(Screen& s, std::string_view text) {
    for (char c : text) {
        if (s.column > kScreenColumns) LineEnd(s);
        s.cells[s.row - 1][s.column - 1] = c;
        ++s.column;
    }
    if (!text.empty()) s.changed = true;
}

void WriteLine(Screen& s, std::string_view text) {
    Write(s, text);
    LineEnd(s);
}

std::string ScreenRow(const Screen& s, int row) {
    const auto& r = s.cells[row - 1];
    return std::string(r.begin(), r.end());
}

}  // namespace tallybook
