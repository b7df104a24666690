// Whether the terminal named by TERM can show the program's screens. Kept apart from the backend
// because term.h defines macros named like ordinary words (lines, columns, bell...).

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include "platform/ncurses/ncurses_terminal.h"

namespace tallybook {

std::string TerminalUnusable() {
    int found = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &found) != OK) return "no terminal of that name is known here";
    // Every screen is drawn by placing the cursor at a row and column. A printing terminal, or
    // TERM=dumb, only goes down line by line: the screens would come out as a heap of lines no
    // one can answer.
    const char* placeCursor = tigetstr("cup");
    const bool canPlace = placeCursor != nullptr && placeCursor != reinterpret_cast<char*>(-1) &&
                          tigetflag("hc") <= 0;
    del_curterm(cur_term);
    return canPlace ? std::string() : "it cannot move the cursor";
}

}  // namespace tallybook
