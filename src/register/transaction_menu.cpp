/*
 * Runs the transactions sub-menu. It opens the transaction file once per visit, then loops: it
 * redraws the menu with the register's record count and dispatches choices A to C to new entry,
 * view or scan. Choice 0 returns to the caller.
 */
#include "register/transaction_menu.h"

#include "input/ask.h"
#include "register/new_entry.h"
#include "register/scan_transactions.h"
#include "register/transaction_file.h"
#include "register/view_transaction.h"
#include "formats/number_format.h"

namespace tallybook {

namespace {

enum class TransactionChoice { ReturnToMainMenu = 0, NewEntry, View, Scan };

void DrawTransactionMenu(Program& p) {
    Screen& s = p.platform.screen;
    ClearScreen(s);
    // The pending-new-entry flag is cleared on every redraw, so each visit to a sub-screen starts
    // with it false.
    p.entry.newEntryPending = false;
    Write(s, "Transaction Sub Menu                       Maximum Record Number");
    WriteLine(s, PlainNumber(p.reg.recordCount));
    WriteLine(s, " ");
    WriteLine(s, " 0 - return to main menu ");
    LineEnd(s);
    WriteLine(s, " A - Enter New Transaction ");
    WriteLine(s, " B - View Already Entered Transaction ");
    WriteLine(s, " C - Scan Transactions ");
}

}  // namespace

void TransactionMenu(Program& p) {
    // The file is opened before the loop, so coming back from a sub-screen redraws the menu
    // without reopening it.
    OpenTransactionFile(p);
    for (;;) {
        DrawTransactionMenu(p);
        // Scan is passed as the highest choice offered.
        switch (AskMenu(p.platform, TransactionChoice::Scan)) {
            case TransactionChoice::ReturnToMainMenu: return;
            case TransactionChoice::NewEntry: NewTransactionEntry(p); break;
            case TransactionChoice::View: ViewTransaction(p); break;
            case TransactionChoice::Scan: ScanTransactions(p); break;
        }
    }
}

}  // namespace tallybook
