#pragma once
// How the ncurses backend turns what the terminal sends into the keys of the input readers. It
// calls no ncurses function, so it is tested from tables of input without a terminal.

// ncurses must declare its wide-character types and codes.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

#include <climits>
#include <cwchar>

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

// The character that starts with the byte `lead` (0x80 or above) in the locale's multibyte
// encoding, its further bytes read from `input` as they come. A sequence that is no character is
// dropped, and 0 (no key) returned at once: a byte no character starts or continues with, or a
// character cut off by a byte that cannot continue it (that byte is put back, to be read as a
// key of its own: Ctrl-C among them) or by nothing more coming. A terminal sends the bytes of
// one character together, so nothing is waited for beyond that.
//
// `input` offers NextByte(int& byte): the next byte if one comes at once (a function key stays
// for the next read), and PutBack(int byte).
template <class ByteInput>
wint_t AssembleCharacter(int lead, ByteInput& input) {
    char bytes[MB_LEN_MAX];
    std::size_t count = 0;
    bytes[count++] = static_cast<char>(lead);
    for (;;) {
        std::mbstate_t state{};
        wchar_t character = 0;
        const std::size_t result = std::mbrtowc(&character, bytes, count, &state);
        if (result == static_cast<std::size_t>(-2)) {
            int next = 0;
            if (count == sizeof bytes || !input.NextByte(next)) return 0;
            bytes[count++] = static_cast<char>(next);
            continue;
        }
        if (result == static_cast<std::size_t>(-1)) {
            // The last byte made the sequence invalid: when it was not the first, it may start a
            // key of its own.
            if (count > 1) input.PutBack(static_cast<unsigned char>(bytes[count - 1]));
            return 0;
        }
        return static_cast<wint_t>(character);
    }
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
