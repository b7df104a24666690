#pragma once
// The real terminal: ncurses mirrors the screen model and decodes keys. Only the keyboard and the
// entry point talk to it; program code draws on the screen model alone.

#include "platform/keyboard.h"
#include "platform/screen.h"

namespace tallybook {

struct Terminal;

// Takes over the terminal (raw keys, no echo, code page 437 shown through the locale's UTF-8).
// Returns null when there is no terminal to take.
Terminal* OpenTerminal();
// Gives the terminal back as it was. Safe to call more than once. (Signals restore the terminal
// through a handler of their own, installed here by OpenTerminal.)
void CloseTerminal(Terminal* t);

// Brings the real terminal up to date with the model. With `force` false a recent update may
// stand in for this one, so that long listings are not slowed by the terminal.
void MirrorScreen(Terminal& t, Screen& s, bool force);

// Makes the next mirror repaint the whole terminal: something other than this program (a print
// command writing a message, say) may have written over it.
void RepaintTerminal(Terminal& t);

// Reads one key into `key`. With `wait` it blocks until a key comes (redrawing on a resize),
// otherwise it returns false at once when no key is waiting.
bool ReadTerminalKey(Terminal& t, Screen& s, Key& key, bool wait);

}  // namespace tallybook
