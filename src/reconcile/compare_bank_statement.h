#pragma once
// The bank statement reconciliation: main-menu choice B.

#include "shell/program.h"

namespace tallybook {

// Compares one bank account of the register (and the payroll checks) with a bank statement,
// then returns to the main menu.
void CompareBankStatement(Program& p);

}  // namespace tallybook
