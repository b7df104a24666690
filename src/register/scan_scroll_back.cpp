/*
 * Reads the scan's option answer while arrow and paging keys scroll back through the stored
 * history. Only a key that answers ends the scroll-back and returns.
 */
#include "register/scan_scroll_back.h"

#include <optional>
#include <string>

#include "input/input.h"
#include "input/scroll_back.h"

namespace tallybook {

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
        // Scroll keys are consumed here and never reach MenuAnswer.
        if (ScrollWithKey(s, view, key)) continue;
        const std::optional<int> answer = MenuAnswer(key);
        if (!answer) continue;
        EndScrollBack(s, view);
        HideCursor(s);
        return *answer;
    }
}

}  // namespace tallybook
