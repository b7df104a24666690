#pragma once
#include "shell/program.h"

namespace tallybook {

// Asks for a record number, then shows that transaction with its options. Returns to the
// transactions sub-menu.
void ViewTransaction(Program& p);
// The view screen at record currentRecordNumber: read, shown, and its options offered.
void ViewRecordAt(Program& p);
// Clears the screen and draws the current transaction on rows 1-7.
void ShowTransactionDetail(Program& p);

}  // namespace tallybook
