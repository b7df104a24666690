#include "register/scan_transactions.h"

// Scanning is wired in next; until then the sub-menu choice comes straight back.
namespace tallybook {
void ScanTransactions(Program&) {}
}  // namespace tallybook
