#pragma once
// What the numeric and text field editors share: the editing codes every key is reduced to, and
// the widest field that fits a row.

#include "platform/screen.h"

namespace tallybook {

constexpr int kFinish = 13;
constexpr int kEraseLeft = 8;
constexpr int kEraseLeftAlt = 17;  // Ctrl-Q
constexpr int kCursorLeft = 19;    // Left arrow, Ctrl-S
constexpr int kCursorRight = 4;    // Right arrow, Ctrl-D
constexpr int kInsert = 6;         // Ins, Ctrl-F
constexpr int kDelete = 1;         // Del, Ctrl-A

constexpr int kMaxFieldWidth = 78;  // ">" + cells + "<" fill the 80-column row at most

inline void CursorLeftBy(Screen& s, int columns) {
    for (int i = 0; i < columns; ++i) CursorLeft(s);
}

// Erase left on screen: the cell left of the cursor shows its underscore again, and the cursor
// stands on it.
inline void ShowErasedCell(Screen& s) {
    CursorLeft(s);
    Write(s, "_");
    CursorLeft(s);
}

}  // namespace tallybook
