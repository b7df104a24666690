#pragma once
// What the numeric and text field editors share: the editing codes every key is reduced to, the
// widest field that fits a row, and the cells of a field with the editing keys that work on them.

#include <string>
#include <vector>

#include "platform/keyboard.h"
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

// The code a key stands for in a field: its own code, or for an extended key the editing code of
// its second code (0 for one that edits nothing).
int EditingCode(const Key& key);

// The cells of a field being edited. cells[1..width] hold one byte each or `emptyCell`; [0] is
// unused so that an index is the cell's position, and [width + 1], just past the closing bracket,
// stays empty. `length` is the number of cells the text reaches, `pos` the cell the cursor stands
// on (width + 1 on the closing bracket).
struct FieldCells {
    int width = 1;
    int emptyCell = ' ';
    std::vector<int> cells;
    int length = 0;
    int pos = 1;

    FieldCells(int fieldWidth, int empty, int textLength)
        : width(fieldWidth), emptyCell(empty), cells(fieldWidth + 2, empty), length(textLength) {}
};

// Where the numeric and the text field's editing keys part ways.
struct EditingRules {
    // Right arrow moves the cursor up to this many cells past the text's last cell.
    int rightPastText = 1;
    // Whether Ins may open a blank past the text's last cell.
    bool insertPastText = false;
};

// How cells first..last look on screen: an empty cell shows as a blank.
std::string ShownCells(const FieldCells& f, int first, int last);

// Applies one editing key (erase left, cursor left and right, insert, delete) to the cells and to
// the screen, whose cursor stands on cell `pos`. Returns false for any other code, which edits
// nothing.
bool ApplyEditingKey(Screen& s, FieldCells& f, const EditingRules& rules, int code);

// Types the byte `c` into the cell under the cursor, shows it and moves on; on the closing bracket
// nothing is typed. Which bytes a field takes is its own business, checked before.
void TypeIntoCell(Screen& s, FieldCells& f, int c);

}  // namespace tallybook
