#include "register/scan_scroll_back.h"

#include <optional>
#include <string>

#include "input/scroll_back.h"

namespace tallybook {

namespace {

// The menu answer of a key, as MenuChoice gives it; nothing for a key the prompt ignores.
std::optional<int> MenuAnswer(const Key& key) {
    if (key.code == '0' || key.code == kKeyEnter) return 0;
    if (key.code >= 'A' && key.code <= 'Z') return key.code - 'A' + 1;
    if (key.code >= 'a' && key.code <= 'z') return key.code - 'a' + 1;
    return std::nullopt;
}

}  // namespace

int ScanOptionChoice(Program& p, const ScreenHistory& history, std::string_view prompt) {
    Platform& platform = p.platform;
    Screen& s = platform.screen;
    ShowCursor(s);
    FlushKeys(platform);
    ScrollBack view;
    view.history = &history;
    view.prompt = prompt;
    for (;;) {
        const Key key = WaitKey(platform);
        if (ScrollWithKey(s, view, key)) continue;
        const std::optional<int> answer = MenuAnswer(key);
        if (!answer) continue;
        EndScrollBack(s, view);
        HideCursor(s);
        return *answer;
    }
}

}  // namespace tallybook
