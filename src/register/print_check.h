#pragma once
// Printing a check from the register screens: the new-entry screen's changes prompt and the
// view's option E.

#include "shell/program.h"

namespace tallybook {

enum class CheckOutcome {
    Declined,  // the user answered no to printing: nothing printed, nothing written
    Printed,
};

// Prints a check for the current transaction after asking whether to print, whether to change
// the check number and for two address lines. A changed check number is written to the register
// at once. An entry still being made (`entryPending`) first has its balances worked out again
// from the new number, as a change of its check-number field does, and its bank and check rows
// drawn again; a stored entry keeps its balances.
CheckOutcome PrintCheck(Program& p, bool entryPending);

}  // namespace tallybook
