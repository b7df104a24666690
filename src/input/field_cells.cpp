#include <algorithm>

#include "input/editing_keys.h"
#include "input/input.h"

namespace tallybook {

int MapExtendedKey(int secondCode) {
    switch (secondCode) {
        case kExtDel: return kDelete;
        case kExtIns: return kInsert;
        case kExtLeft: return kCursorLeft;
        case kExtRight: return kCursorRight;
        default: return 0;
    }
}

int EditingCode(const Key& key) { return key.code == 0 ? MapExtendedKey(key.extended) : key.code; }

std::string ShownCells(const FieldCells& f, int first, int last) {
    std::string out;
    for (int i = first; i <= last; ++i) {
        out += f.cells[i] == f.emptyCell ? ' ' : static_cast<char>(f.cells[i]);
    }
    return out;
}

bool ApplyEditingKey(Screen& s, FieldCells& f, const EditingRules& rules, int code) {
    std::vector<int>& cells = f.cells;
    int& pos = f.pos;
    int& length = f.length;
    const int w = f.width;
    switch (code) {
        case kEraseLeft:
        case kEraseLeftAlt:
            if (pos == 1) break;
            --pos;
            cells[pos] = ' ';  // a blank, not an empty cell: it stays in the text
            ShowErasedCell(s);
            break;
        case kCursorLeft:
            if (pos == 1) break;
            --pos;
            CursorLeft(s);
            break;
        case kCursorRight:
            // Never onto the closing bracket.
            if (pos >= w || pos + 1 > length + rules.rightPastText) break;
            Write(s, ShownCells(f, pos, pos));
            ++pos;
            break;
        case kInsert:
            // On the closing bracket there is no cell to insert into.
            if (pos > w || (!rules.insertPastText && pos > length)) break;
            std::copy_backward(cells.begin() + pos, cells.begin() + w, cells.begin() + w + 1);
            cells[pos] = ' ';
            length = std::min(length + 1, w);
            Write(s, ShownCells(f, pos, length));
            CursorLeftBy(s, length - pos + 1);
            break;
        case kDelete:
            // A one-character text cannot be deleted this way; erase left blanks it instead.
            if (pos > length || length == 1) break;
            // The cells past the text are empty, so the text's last cell becomes empty.
            std::copy(cells.begin() + pos + 1, cells.begin() + length + 2, cells.begin() + pos);
            --length;
            Write(s, ShownCells(f, pos, length) + "_");
            CursorLeftBy(s, length - pos + 2);
            break;
        default:
            return false;
    }
    return true;
}

void TypeIntoCell(Screen& s, FieldCells& f, int c) {
    if (f.pos > f.width) return;  // on the closing bracket
    f.cells[f.pos] = c;
    Write(s, ShownCells(f, f.pos, f.pos));
    f.length = std::max(f.length, f.pos);
    ++f.pos;
}

}  // namespace tallybook
