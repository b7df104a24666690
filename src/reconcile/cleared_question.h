#pragma once
// The one question a reconciliation asks about each outstanding check, of the register or the
// payroll, of this year or a closed one.

#include <string>

#include "shell/program.h"

namespace tallybook {

// A check not yet cleared as the question shows it and as the report lists it.
struct OutstandingCheck {
    std::string onScreen;
    std::string onPaper;
    Money amount = 0;
};

// The register's checks and the payroll checks are asked about in their own words.
enum class CheckKind { Register, Payroll };

// Shows the check and asks whether it has cleared. Yes gives true: the caller marks it cleared on
// disk before the next question. No prints it in the report and adds its amount to `notCashed`.
// Waiting for the answer hands the report's lines so far to the printer, so a printer that fails
// there is reported as the report's.
bool CheckHasCleared(Program& p, const OutstandingCheck& check, CheckKind kind, Money& notCashed);

}  // namespace tallybook
