#pragma once
#include "shell/program.h"

namespace tallybook {

enum class CheckOutcome {
    Declined,  // the user answered no to printing: nothing printed, nothing written
    Printed,
};

// Prints a check for the current transaction after asking whether to print, whether to change
// the check number (written to the register at once) and for two address lines.
CheckOutcome PrintCheck(Program& p);

}  // namespace tallybook
