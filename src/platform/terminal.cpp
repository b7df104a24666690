#include "platform/terminal.h"

// Placeholder until the ncurses backend lands.
namespace tallybook {
struct Terminal {};
Terminal* OpenTerminal() { return nullptr; }
void CloseTerminal(Terminal*) {}
void MirrorScreen(Terminal&, Screen&, bool) {}
bool ReadTerminalKey(Terminal&, Screen&, Key&, bool) { return false; }
}  // namespace tallybook
