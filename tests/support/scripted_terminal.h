#pragma once
// The terminal the tests and the benchmark link instead of the ncurses backend: it types the keys
// of a script and keeps what the screen showed while the program waited.

#include <deque>
#include <string>
#include <vector>

#include "platform/terminal.h"

namespace tallybook {

// A key of a script. A key typed "ahead" is already waiting when the program next looks at the
// keyboard (so a flush throws it away and a poll finds it); any other key is typed only when the
// program blocks waiting for one.
struct ScriptKey {
    Key key;
    bool ahead = false;
};

// Thrown when the script has no key left while the program waits for one: it ends the run so the
// test can look at the screen, the printer and the files.
struct ScriptEnded {};

struct Terminal {
    std::deque<ScriptKey> script;  // keys still to be typed
    int keyWaits = 0;              // times the program blocked waiting for a key
    // With recordScreens set, the screen as it stood at each key wait (trailing blanks cut, one
    // "\n" after each of the 25 rows).
    bool recordScreens = false;
    std::vector<std::string> screens;
};

// The 25 rows of the screen, each with its trailing blanks cut and followed by "\n".
std::string ScreenText(const Screen& s);

}  // namespace tallybook
