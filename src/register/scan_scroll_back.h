#pragma once
// The scan's scroll-back: at its pause and end prompt the user can page back through every line
// the scan has shown since it started, however fast they went by.

#include <string_view>

#include "platform/screen_history.h"
#include "shell/program.h"

namespace tallybook {

// Reads the answer to the scan's options `prompt` (just written, the cursor on the line below) as
// MenuChoice does: type-ahead thrown away, 0 for "0" or Enter, 1-26 for the letters, every other
// key ignored. Up, Down, PgUp, PgDn, Home and End scroll through the lines the scan has shown,
// kept in `history` and on the screen: rows 1-23 show the lines, row 24 where they stand in the
// listing, row 25 the prompt. A key that answers the prompt puts the screen back as it was.
int ScanOptionChoice(Program& p, const ScreenHistory& history, std::string_view prompt);

}  // namespace tallybook
