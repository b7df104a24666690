#pragma once
// How the ncurses backend turns what the terminal sends into the keys of the input readers. It
// calls no ncurses function, so it is tested from tables of input without a terminal.

// ncurses must declare its wide-character types and codes.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

#include "platform/keyboard.h"

namespace tallybook {

// The second code of an extended key, as the PC keyboard numbers them; keys it has no number for
// give 0, which no input reader acts on.
int ExtendedCode(wint_t key);

// Turns what get_wch delivered (`status` OK with a character, KEY_CODE_YES with a function key)
// into a key; false for input that is no key of the program's (a typed character the code page
// lacks, a mouse report, a NUL).
bool DecodeKey(int status, wint_t ch, Key& key);

// The key an Esc just read stands for. When the terminal sent it as the start of a key sequence
// that ncurses does not know (Ctrl-arrows on some terminals, say), the whole sequence is read
// here and becomes one extended key the program ignores, rather than an Esc followed by "[1;5D"
// typed into a field. The keypad's Enter in application mode (Esc O M) is Enter.
//
// `input` offers NextWaiting(wint_t& ch): the next character if one is already waiting (never
// blocking; a function key found waiting stays for the next read), and PutBack(wint_t ch).
template <class WaitingInput>
Key FinishEscape(WaitingInput& input) {
    Key key{kKeyEscape, 0};
    wint_t ch = 0;
    if (!input.NextWaiting(ch)) return key;
    wint_t final = 0;
    if (ch == 'O' && input.NextWaiting(final)) {
        key = final == 'M' ? Key{kKeyEnter, 0} : Key{0, 0};
    } else if (ch == '[') {
        key = Key{0, 0};
        // Parameter and intermediate bytes, up to the final byte 0x40-0x7E.
        while (input.NextWaiting(ch) && ch >= 0x20 && ch < 0x40) {
        }
    } else {
        input.PutBack(ch);  // Esc, then a key of its own (Alt-x arrives this way)
    }
    return key;
}

// The key of one read (`status` and `ch` as get_wch reported them), an Esc finished from the
// characters waiting after it; false for input that is no key.
template <class WaitingInput>
bool DecodeInput(int status, wint_t ch, WaitingInput& waiting, Key& key) {
    if (!DecodeKey(status, ch, key)) return false;
    if (status == OK && key.code == kKeyEscape) key = FinishEscape(waiting);
    return true;
}

}  // namespace tallybook
