#pragma once
// The current transaction on paper.

#include "shell/program.h"

namespace tallybook {

struct SummaryOf;  // register/transaction_lines.h

// The scan's summary lines on the printer, the twin of ShowTransactionSummary.
void PrintTransactionSummary(Program& p);
// The scan's summary lines on the screen and on the printer: composed once for both when they
// stand in the same column (as in a listing), else shown and then printed.
void ShowAndPrintTransactionSummary(Program& p);
// The same for the transaction a listing has in hand.
void ShowAndPrintTransactionSummary(Program& p, const SummaryOf& summary);
// The full record of six or seven lines, the twin of the view screen.
void PrintTransactionRecord(Program& p);
// The kind label of a class on the printer, without ending the line.
void PrintClassKind(Program& p, int classNumber);

}  // namespace tallybook
