#pragma once
// What the keyboard needs of a terminal. The terminal itself is chosen when the program is
// linked: the program links the ncurses backend (platform/ncurses/), the tests and the benchmark
// link a scripted terminal (tests/support/scripted_terminal.h) that types the keys of a script.
// Program code draws on the screen model alone and reads keys through the keyboard.

#include "platform/keyboard.h"
#include "platform/screen.h"

namespace tallybook {

struct Terminal;  // defined by the backend linked in

// Brings the terminal up to date with the model. With `force` false a recent update may stand in
// for this one, so that long listings are not slowed by the terminal.
void MirrorScreen(Terminal& t, Screen& s, bool force);

// Makes the next mirror repaint the whole terminal: something other than this program (a print
// command writing a message, say) may have written over it.
void RepaintTerminal(Terminal& t);

// Reads one key into `key`. With `wait` it blocks until a key comes, otherwise it returns false at
// once when no key is waiting.
bool ReadTerminalKey(Terminal& t, Screen& s, Key& key, bool wait);

}  // namespace tallybook
