#pragma once
// The register's part of the program state: the current transaction, the register position and
// the state of new transaction entry. The register screens, check printing, the contractor totals
// and the reconciliation all work on it.

#include "books/entry_rules.h"
#include "books/transaction_record.h"

namespace tallybook {

struct RegisterState {
    TransactionRecord current;
    long currentRecordNumber = 0;
    long recordCount = 0;
    // The bytes of the record last read or written, so that rewriting it keeps the exact stored
    // form of every amount that did not change (another program may have written more precision
    // than a double holds).
    TransactionBytes lastBytes{};
    long lastBytesRecordNumber = 0;
};

// The state of new transaction entry that outlives one visit of the screen.
struct NewEntryState {
    Money oldBank1Balance = 0;
    Money oldBank2Balance = 0;
    bool newEntryPending = false;
};

}  // namespace tallybook
