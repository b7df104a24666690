#include "input/input.h"

namespace tallybook {

std::optional<int> MenuAnswer(const Key& key) {
    const int c = key.code;  // an extended key has code 0 and is ignored
    if (c == '0' || c == kKeyEnter) return 0;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
    if (c >= 'a' && c <= 'z') return c - 'a' + 1;
    return std::nullopt;
}

int MenuChoice(Platform& platform) {
    ShowCursor(platform.screen);
    // A key pressed before the menu was drawn must never choose from it.
    FlushKeys(platform);
    std::optional<int> choice;
    while (!choice) choice = MenuAnswer(WaitKey(platform));
    HideCursor(platform.screen);
    return *choice;
}

}  // namespace tallybook
