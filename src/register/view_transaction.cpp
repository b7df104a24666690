#include "register/view_transaction.h"

// Viewing is wired in next; until then the sub-menu choice comes straight back.
namespace tallybook {
void ViewTransaction(Program&) {}
void ViewRecordAt(Program&) {}
void ShowTransactionDetail(Program&) {}
}  // namespace tallybook
