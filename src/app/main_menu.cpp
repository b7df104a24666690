/*
 * Runs the program's top menu in a loop: each pass closes whatever a subsystem left open, reports
 * a failed print hand-off, redraws the menu with any backup or read-only notice, and sends the
 * chosen key to its subsystem. Only a confirmed exit leaves the loop.
 */
#include "app/main_menu.h"

#include "carlog/car_log_menu.h"
#include "contractors/contractor_menu.h"
#include "input/ask.h"
#include "reconcile/compare_bank_statement.h"
#include "register/transaction_menu.h"
#include "screens/backup_notice.h"
#include "screens/restart_and_exit.h"

namespace tallybook {

namespace {

// The order of these choices follows the lines DrawMainMenu shows, so adding a choice means
// changing both.
enum class MainChoice { Exit = 0, Transactions, CompareBankStatement, CarLog, Contractors };

void DrawMainMenu(Program& p) {
    Screen& s = p.platform.screen;
    ClearScreen(s);
    WriteLine(s, " TALLYBOOK-PRO ");
    LineEnd(s);
    WriteLine(s, " DO YOU WANT TO : ");
    LineEnd(s);
    WriteLine(s, "    0 - EXIT TO OPERATING SYSTEM");
    LineEnd(s);
    WriteLine(s, "    A - Transactions ");
    WriteLine(s, "    B - Compare Bank Statement");
    WriteLine(s, "    C - Car Log ");
    WriteLine(s, "    D - Contractor End of Year Summary ");
    LineEnd(s);
}

}  // namespace

void MainMenu(Program& p) {
    for (;;) {
        At(p, ErrorLocation::MainMenu);
        // Whatever a subsystem left open is closed on the way back here, and its printout is
        // handed on; a print command that failed with it is reported now.
        CloseAllFiles(p.platform);
        At(p, ErrorLocation::HandOnPrintout);
        ReportCloseFailure(p.platform.printer);
        // Set back after the hand-off, so a later failure is reported at the menu and not at the
        // printout.
        At(p, ErrorLocation::MainMenu);
        DrawMainMenu(p);
        ShowBackupProblem(p);
        ShowReadOnlyNotice(p);
        switch (AskMenu(p.platform, MainChoice::Contractors)) {  // E-Z offer nothing
            case MainChoice::Exit:
                // A declined exit falls through to the loop and the menu is drawn again.
                if (ConfirmExit(p, " -BYE, Have a nice day")) return;
                break;
            case MainChoice::Transactions: TransactionMenu(p); break;
            case MainChoice::CompareBankStatement: CompareBankStatement(p); break;
            case MainChoice::CarLog: CarLogMenu(p); break;
            case MainChoice::Contractors: ContractorMenu(p); break;
        }
    }
}

}  // namespace tallybook
