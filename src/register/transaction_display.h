#pragma once
// Display pieces shared by the register screens.

#include "shell/program.h"

namespace tallybook {

struct SummaryOf;  // register/transaction_lines.h

// The scan's summary of the current transaction, from the cursor on, scrolling as needed.
void ShowTransactionSummary(Program& p);
// The same for the transaction a listing has in hand.
void ShowTransactionSummary(Program& p, const SummaryOf& summary);
// The kind label of a class at the cursor, without ending the line.
void ShowClassKind(Program& p, int classNumber);
// All contractors, two to a row (odd numbers from column 1, even ones from column 40).
void ShowContractorList(Program& p);
// Pages through the contractors on row 7, one per letter key, with its keys named on row 10,
// until 0 or Enter takes the one shown or Esc leaves with none (row 7 blank); sets the current
// transaction's contractorNumber.
void StepThroughContractors(Program& p);

}  // namespace tallybook
