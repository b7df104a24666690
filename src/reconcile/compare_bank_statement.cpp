#include "reconcile/compare_bank_statement.h"

namespace tallybook {

// Not built yet: the main menu is shown again.
void CompareBankStatement(Program&) {}

}  // namespace tallybook
