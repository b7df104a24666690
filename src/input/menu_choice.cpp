#include "input/input.h"

namespace tallybook {

int MenuChoice(Platform& platform) {
    ShowCursor(platform.screen);
    // A key pressed before the menu was drawn must never choose from it.
    FlushKeys(platform);
    int choice = 0;
    for (;;) {
        const int c = WaitKey(platform).code;  // an extended key has code 0 and is ignored
        if (c == '0' || c == kKeyEnter) {
            choice = 0;
            break;
        }
        if (c >= 'A' && c <= 'Z') {
            choice = c - 'A' + 1;
            break;
        }
        if (c >= 'a' && c <= 'z') {
            choice = c - 'a' + 1;
            break;
        }
    }
    HideCursor(platform.screen);
    return choice;
}

}  // namespace tallybook
