#include <algorithm>
#include <string>
#include <vector>

#include "input/editing_keys.h"
#include "input/input.h"

namespace tallybook {

namespace {

// A cell holds one byte, or nothing at all. The empty cell is marked apart from every byte, so
// that a text opened for correction keeps whatever bytes it holds (a NUL read from a record
// included) when Enter alone is pressed.
constexpr int kEmptyCell = -1;
using Cells = std::vector<int>;

// How cells first..last look on screen: an empty cell shows as a blank.
std::string Shown(const Cells& cells, int first, int last) {
    std::string out;
    for (int i = first; i <= last; ++i) {
        out += cells[i] == kEmptyCell ? ' ' : static_cast<char>(cells[i]);
    }
    return out;
}

// The text field, its cursor starting on cell `startCell`.
std::string EditTextField(Platform& platform, int width, std::string_view initialText, int startCell) {
    Screen& s = platform.screen;
    const int w = std::clamp(width, 1, kMaxFieldWidth);
    const std::string_view initial = initialText.substr(0, w);

    ShowCursor(s);
    Write(s, ">" + std::string(w, '_') + "<");
    // cells[1..w]; [0] is unused and [w+1] is the always empty cell just past the field.
    Cells cells(w + 2, kEmptyCell);
    CursorLeftBy(s, w + 1);
    // The cursor stands on cell 1 now; its row and column fix where every cell is.
    const int fieldRow = s.row;
    const int bracketColumn = s.column - 1;

    int length = 1;
    if (!initial.empty()) {
        length = static_cast<int>(initial.size());
        for (int i = 1; i <= length; ++i) cells[i] = static_cast<unsigned char>(initial[i - 1]);
        Write(s, Shown(cells, 1, length));
        CursorLeftBy(s, length);
    }
    int pos = std::clamp(startCell, 1, w + 1);

    for (;;) {
        PlaceCursor(s, fieldRow, bracketColumn + pos);
        const Key key = WaitKey(platform);
        int c = key.code;
        if (c == 0) {
            c = MapExtendedKey(key.extended);
            if (c == 0) continue;
        }
        if (c == kFinish) break;
        switch (c) {
            case kEraseLeft:
            case kEraseLeftAlt:
                if (pos == 1) break;
                --pos;
                cells[pos] = ' ';  // a blank, not an empty cell: it stays in the result
                ShowErasedCell(s);
                break;
            case kCursorLeft:
                if (pos == 1) break;
                --pos;
                CursorLeft(s);
                break;
            case kCursorRight:
                if (pos >= w || pos > length) break;
                Write(s, Shown(cells, pos, pos));
                ++pos;
                break;
            case kInsert:
                // Unlike the numeric field this may add a blank just past the text; on the
                // closing bracket there is no cell to insert into.
                if (pos > w) break;
                std::copy_backward(cells.begin() + pos, cells.begin() + w, cells.begin() + w + 1);
                cells[pos] = ' ';
                length = std::min(length + 1, w);
                Write(s, Shown(cells, pos, length));
                CursorLeftBy(s, length - pos + 1);
                break;
            case kDelete:
                if (pos > length || length == 1) break;
                // Cells past the text are empty, so the last cell of the text becomes empty.
                std::copy(cells.begin() + pos + 1, cells.begin() + length + 2, cells.begin() + pos);
                --length;
                Write(s, Shown(cells, pos, length) + "_");
                CursorLeftBy(s, length - pos + 2);
                break;
            default:
                if (pos > w) break;  // on the closing bracket
                if (c < 0 || c > 255) break;  // not a one-byte character
                // Only printable characters are typed into a text: a Tab would shift the printed
                // columns and an Esc start a printer command. Code page 437 prints from 32 up,
                // except 127.
                if (c < ' ' || c == 127) break;
                cells[pos] = c;
                Write(s, Shown(cells, pos, pos));
                length = std::max(length, pos);
                ++pos;
                break;
        }
    }

    HideCursor(s);
    std::string result;
    for (int i = 1; i <= w; ++i) {
        if (cells[i] != kEmptyCell) result += static_cast<char>(cells[i]);
    }
    LineEnd(s);
    return result;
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
