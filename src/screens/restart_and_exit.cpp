/*
 * Runs a screen sequence inside a restart loop that shows each failure on the error screen and
 * then runs the sequence again from its start, and asks the exit question before closing the files
 * and showing a farewell.
 */
#include "screens/restart_and_exit.h"

#include <new>

#include "screens/error_screen.h"

namespace tallybook {

void RunFromRestartPoint(Program& p, void (*sequence)(Program&)) {
    FillErrorNames(p.tables);
    for (;;) {
        try {
            sequence(p);
            return;
        } catch (const ProgramError& error) {
            ErrorScreen(p, error);
        } catch (const std::bad_alloc&) {
            // An allocation failure is turned into a ProgramError, so it gets the same report and
            // restart.
            ErrorScreen(p, ProgramError{errc::OutOfMemory});
        }
    }
}

bool ConfirmExit(Program& p, std::string_view farewell) {
    WriteLine(p.platform.screen, "                Do you want to exit? Y/N ");
    for (;;) {
        // The key is read here, not through YesNoPrompt; a key typed ahead answers at once.
        const int c = WaitKey(p.platform).code;
        if (c == 'n' || c == 'N') return false;
        if (c == 'y' || c == 'Y') break;
    }
    ShowFarewell(p, farewell);
    return true;
}

void ShowFarewell(Program& p, std::string_view farewell) {
    Screen& s = p.platform.screen;
    ClearScreen(s);
    CloseAllFiles(p.platform);
    WriteLine(s, farewell);
}

}  // namespace tallybook
