#pragma once
// A check for the current transaction: the questions asked before it and the printout. The
// register screens put these together (register/print_check.h) and write a changed check number
// to the register themselves.

#include "shell/program.h"

namespace tallybook {

// Refuses an amount the words cannot say (a notice, then one key) and otherwise asks whether to
// print a check. True when the check is wanted.
bool OfferCheck(Program& p);

// Asks whether to change the check number; on yes asks for the new number in the prompt area
// until the record can hold it as a check, and sets it in the current transaction. True when the
// number was changed.
bool AskNewCheckNumber(Program& p);

// Asks for the street and city lines and prints the check.
void PrintCheckWithAddress(Program& p);

}  // namespace tallybook
