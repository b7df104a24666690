/*
 * Puts the current transaction on the printer as a summary, a full record or a class kind.
 * Summaries can also go to the screen and the printer together: they are composed once through
 * BothChannels when both stand in the same column.
 */
#include "register/transaction_print.h"

#include "formats/both_channels.h"
#include "register/transaction_lines.h"

namespace tallybook {

void PrintTransactionSummary(Program& p) { WriteTransactionSummary(p, p.platform.printer); }

void ShowAndPrintTransactionSummary(Program& p, const SummaryOf& summary) {
    Screen& screen = p.platform.screen;
    Printer& printer = p.platform.printer;
    // One composed pass needs both outputs at the same column; otherwise each gets its own write.
    if (Column(screen) != Column(printer)) {
        WriteTransactionSummary(p, summary, screen);
        WriteTransactionSummary(p, summary, printer);
        return;
    }
    BothChannels<Screen, Printer> both{screen, printer};
    WriteTransactionSummary(p, summary, both);
}

void ShowAndPrintTransactionSummary(Program& p) {
    const TransactionRecord& t = p.reg.current;
    ShowAndPrintTransactionSummary(p, SummaryOf{t, t.description, t.payee});
}

// The printer's label for an uncleared check is "Not Cleared Yet", where the screen shows "Not
// Cleared ".
void PrintTransactionRecord(Program& p) { WriteTransactionDetail(p, p.platform.printer, "Not Cleared Yet"); }

void PrintClassKind(Program& p, int classNumber) { WriteClassKind(p, p.platform.printer, classNumber); }

}  // namespace tallybook
