#pragma once
// The register as a plain-text journal that hledger and ledger both read: the books of
// book_entries.h, one transaction per record in record order, each bank entry asserting the
// running balance its record stores, so that `hledger check` confirms the register's running
// balances or stops at the first record whose balance does not add up. Every account is declared
// with its type, so the balance sheet, income statement and cash flow reports hold together.

#include <ostream>

#include "export/book_entries.h"
#include "export/export_books.h"

namespace tallybook {

// Writes records 1 to p.recordCount of the register opened by OpenBooksForExport, in whole
// cents or, with `exact`, with the exact values the register holds.
void WriteRegisterJournal(ExportBooks& p, int year, bool exact, std::ostream& out, BookNotes& notes);

}  // namespace tallybook
