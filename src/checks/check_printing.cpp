#include "checks/check_printing.h"

// Check printing is wired in next; until then nothing is printed.
namespace tallybook {
CheckOutcome PrintCheck(Program&) { return CheckOutcome::Declined; }
}  // namespace tallybook
