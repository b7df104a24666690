#include "input/input.h"

namespace tallybook {

int YesNoPrompt(Platform& platform) {
    ShowCursor(platform.screen);
    // Type-ahead is kept on purpose: a "y" typed early answers the question.
    int answer = kNo;
    for (;;) {
        const int c = WaitKey(platform).code;
        if (c == 'y' || c == 'Y') {
            answer = kYes;
            break;
        }
        if (c == 'n' || c == 'N') break;
    }
    HideCursor(platform.screen);
    return answer;
}

}  // namespace tallybook
