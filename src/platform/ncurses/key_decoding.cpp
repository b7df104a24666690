/*
 * Turns one get_wch result into a program key: function-key codes go through ExtendedCode to PC
 * extended codes, and typed characters become backspace, their own ASCII code, or their code page
 * 437 byte.
 */
#include "platform/ncurses/key_decoding.h"

#include "platform/code_page_437.h"

namespace tallybook {

int ExtendedCode(wint_t key) {
    switch (key) {
        case KEY_LEFT: return kExtLeft;
        case KEY_RIGHT: return kExtRight;
        case KEY_UP: return kExtUp;
        case KEY_DOWN: return kExtDown;
        case KEY_IC: return kExtIns;
        case KEY_DC: return kExtDel;
        case KEY_HOME: case KEY_A1: return kExtHome;
        case KEY_END: case KEY_C1: return kExtEnd;
        case KEY_PPAGE: case KEY_A3: return kExtPageUp;
        case KEY_NPAGE: case KEY_C3: return kExtPageDown;
        case KEY_B2: return 76;
        case KEY_BTAB: return 15;
        case KEY_F(11): return 133;
        case KEY_F(12): return 134;
        default: break;
    }
    // F1 to F10 are consecutive in both numberings, so KEY_F(3) gives kExtF1 + 2.
    if (key >= KEY_F(1) && key <= KEY_F(10)) return kExtF1 + static_cast<int>(key - KEY_F(1));
    return 0;
}

bool DecodeKey(int status, wint_t ch, Key& key) {
    if (status == KEY_CODE_YES) {
        if (ch == KEY_ENTER) { key = Key{kKeyEnter, 0}; return true; }
        if (ch == KEY_BACKSPACE) { key = Key{kKeyBackspace, 0}; return true; }
        if (ch == KEY_MOUSE) return false;
        key = Key{0, ExtendedCode(ch)};
        return true;
    }
    // Both 127 and 8 mean backspace; checking them before the ASCII range keeps 8 from passing as
    // its own code.
    if (ch == 127 || ch == 8) { key = Key{kKeyBackspace, 0}; return true; }
    // Control keys (Ctrl-A..Ctrl-Z, Tab, Enter, Esc) and printable ASCII are their own codes.
    if (ch >= 1 && ch < 127) { key = Key{static_cast<int>(ch), 0}; return true; }
    unsigned char byte = UnicodeToCp437(static_cast<char32_t>(ch));
    // A byte of 0 means the code page has no such character, so it is no key.
    if (byte == 0) return false;
    key = Key{byte, 0};
    return true;
}

}  // namespace tallybook
