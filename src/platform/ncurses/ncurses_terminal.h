#pragma once
// The real terminal, through ncurses: it mirrors the screen model and decodes keys (the functions
// of platform/terminal.h). Only the program's entry opens and closes it.

#include <string>

#include "platform/terminal.h"

namespace tallybook {

// Takes over the terminal (raw keys, no echo, code page 437 shown through the locale's UTF-8).
// Returns null when there is no terminal to take, or one TerminalUnusable refuses.
Terminal* OpenTerminal();
// Why the terminal TERM names cannot show the screens (unknown here, or unable to move the
// cursor, as TERM=dumb), or "" when it can.
std::string TerminalUnusable();
// Gives the terminal back as it was. Safe to call more than once. (Signals restore the terminal
// through a handler of their own, installed here by OpenTerminal.)
void CloseTerminal(Terminal* t);

}  // namespace tallybook
