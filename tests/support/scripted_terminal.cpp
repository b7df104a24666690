#include "support/scripted_terminal.h"

namespace tallybook {

std::string ScreenText(const Screen& s) {
    std::string out;
    for (int r = 1; r <= kScreenRows; ++r) {
        std::string row = ScreenRow(s, r);
        // An all-blank row has no non-blank character; npos + 1 wraps to 0, so the whole row is
        // erased.
        row.erase(row.find_last_not_of(' ') + 1);
        out += row + "\n";
    }
    return out;
}

void MirrorScreen(Terminal& t, Screen& s, bool force) {
    if (force) {
        ++t.keyWaits;
        if (t.recordScreens) t.screens.push_back(ScreenText(s));
    }
    s.changed = false;
}

void RepaintTerminal(Terminal&) {}

// A blocking read with an empty script throws ScriptEnded. A non-blocking poll only takes a front
// key marked ahead.
bool ReadTerminalKey(Terminal& t, Screen&, Key& key, bool wait) {
    if (t.script.empty()) {
        if (wait) throw ScriptEnded{};
        return false;
    }
    if (!wait && !t.script.front().ahead) return false;
    key = t.script.front().key;
    t.script.pop_front();
    return true;
}

}  // namespace tallybook
