#include <algorithm>
#include <string>

#include "input/editing_keys.h"
#include "input/input.h"

namespace tallybook {

namespace {

// A cell holds one byte, or nothing at all. The empty cell is marked apart from every byte, so
// that a text opened for correction keeps whatever bytes it holds (a NUL read from a record
// included) when Enter alone is pressed.
constexpr int kEmptyCell = -1;

// Unlike the numeric field, Ins may add a blank just past the text, and the cursor moves right
// at most one cell past it.
constexpr EditingRules kTextRules{.rightPastText = 1, .insertPastText = true};

// Only printable characters are typed into a text: a Tab would shift the printed columns and an
// Esc start a printer command. Code page 437 prints from 32 up, except 127.
bool IsTypedIntoText(int c) { return c >= ' ' && c <= 255 && c != 127; }

// Draws the field at the cursor with `initialText` in it, cut to the field's width. The cells
// start with a length of 1 even when empty, as the field has always counted them.
FieldCells OpenTextField(Screen& s, int w, std::string_view initialText) {
    const std::string_view initial = initialText.substr(0, w);
    ShowCursor(s);
    Write(s, ">" + std::string(w, '_') + "<");
    FieldCells field(w, kEmptyCell, 1);
    CursorLeftBy(s, w + 1);
    if (!initial.empty()) {
        field.length = static_cast<int>(initial.size());
        for (int i = 1; i <= field.length; ++i) field.cells[i] = static_cast<unsigned char>(initial[i - 1]);
        Write(s, ShownCells(field, 1, field.length));
        CursorLeftBy(s, field.length);
    }
    return field;
}

// The text of the field: every cell that holds a byte, blanks typed or erased included.
std::string TextOfField(const FieldCells& field) {
    std::string text;
    for (int i = 1; i <= field.width; ++i) {
        if (field.cells[i] != kEmptyCell) text += static_cast<char>(field.cells[i]);
    }
    return text;
}

// The text field, its cursor starting on cell `startCell`.
std::string EditTextField(Platform& platform, int width, std::string_view initialText, int startCell) {
    Screen& s = platform.screen;
    const int w = std::clamp(width, 1, kMaxFieldWidth);
    FieldCells field = OpenTextField(s, w, initialText);
    // The cursor stands on cell 1 now; its row and column fix where every cell is.
    const int fieldRow = s.row;
    const int bracketColumn = s.column - 1;
    field.pos = std::clamp(startCell, 1, w + 1);

    for (;;) {
        PlaceCursor(s, fieldRow, bracketColumn + field.pos);
        const int c = EditingCode(WaitKey(platform));
        if (c == kFinish) break;
        if (ApplyEditingKey(s, field, kTextRules, c)) continue;
        if (IsTypedIntoText(c)) TypeIntoCell(s, field, c);
    }

    HideCursor(s);
    LineEnd(s);
    return TextOfField(field);
}

}  // namespace

std::string TextField(Platform& platform, int width, std::string_view initialText) {
    return EditTextField(platform, width, initialText, 1);
}

std::string TextFieldFromEnd(Platform& platform, int width, std::string_view text) {
    const int w = std::clamp(width, 1, kMaxFieldWidth);
    const int length = static_cast<int>(std::min(text.size(), static_cast<std::size_t>(w)));
    return EditTextField(platform, width, text, length + 1);
}

}  // namespace tallybook
