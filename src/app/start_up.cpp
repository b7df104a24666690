#include "app/start_up.h"

#include <new>

#include "contractors/contractor_file.h"
#include "shell/config_files.h"
#include "shell/date_entry.h"
#include "shell/error_screen.h"
#include "app/main_menu.h"
#include "shell/screen_helpers.h"

namespace tallybook {

namespace {

// The title screen; one key continues. A key typed ahead ends the wait at once.
void SplashScreen(Program& p) {
    Screen& s = p.platform.screen;
    ClearScreen(s);
    WriteLine(s, "                  TALLYBOOK-PRO  MAIN PROGRAM ");
    LineEnd(s);
    LineEnd(s);
    WriteLine(s, "       Make sure the program disk is in the default disk drive ");
    LineEnd(s);
    WriteLine(s, "                 Then press any key to continue ");
    WaitKey(p.platform);
}

// Everything from the restart point up to the main menu: run again after every error report,
// so the tables are read afresh and the date is asked again.
void StartUpSequence(Program& p) {
    FillMonthNames(p.tables);
    SplashScreen(p);

    At(p, ErrorLocation::ReadContractorNames);
    OpenContractorFile(p);
    LoadContractorNames(p);
    CloseAllFiles(p.platform);

    At(p, ErrorLocation::LoadClassMenuText);
    LoadClassMenuText(p);
    At(p, ErrorLocation::LoadBankTable);
    LoadBankTable(p);
    At(p, ErrorLocation::LoadClassTable);
    LoadClassTable(p);

    At(p, ErrorLocation::AskTodayDate);
    AskTodayDate(p);
}

}  // namespace

void StartUp(Program& p) {
    FillErrorNames(p.tables);
    // The restart point: a failure anywhere below is reported and the sequence runs again. A
    // failure inside the report itself is not caught here and ends the program.
    for (;;) {
        try {
            StartUpSequence(p);
            MainMenu(p);
            return;
        } catch (const ProgramError& error) {
            ErrorScreen(p, error);
        } catch (const std::bad_alloc&) {
            ErrorScreen(p, ProgramError{errc::OutOfMemory});
        }
    }
}

}  // namespace tallybook
