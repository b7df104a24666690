/*
 * Shows the car log menu and dispatches its choices until the user picks 0, opening CARLOG once on
 * entry.
 */
#include "carlog/car_log_menu.h"

#include "carlog/car_log_file.h"
#include "carlog/new_log_entries.h"
#include "carlog/scan_car_log.h"
#include "input/ask.h"

namespace tallybook {

namespace {

enum class CarLogChoice { ReturnToMainMenu = 0, NewLogEntry, ScanEntries };

void DrawCarLogMenu(Program& p) {
    Screen& s = p.platform.screen;
    ClearScreen(s);
    WriteLine(s, " Car Log ");
    WriteLine(s, " ");
    WriteLine(s, "     0 - Return to main menu");
    WriteLine(s, "     A - New log entry ");
    WriteLine(s, "     B - Scan entries ");
    LineEnd(s);
}

}  // namespace

void CarLogMenu(Program& p) {
    // CARLOG is opened and its record count set before the loop, so both choices work from that
    // count.
    At(p, ErrorLocation::OpenCarLogFile);
    OpenCarLogFile(p);
    for (;;) {
        DrawCarLogMenu(p);
        // ScanEntries is the highest choice offered; after either action the menu is drawn again.
        switch (AskMenu(p.platform, CarLogChoice::ScanEntries)) {
            case CarLogChoice::ReturnToMainMenu: return;
            case CarLogChoice::NewLogEntry: NewLogEntries(p); break;
            case CarLogChoice::ScanEntries: ScanCarLog(p); break;
        }
    }
}

}  // namespace tallybook
