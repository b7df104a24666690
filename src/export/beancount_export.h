#pragma once
// The register as a beancount ledger: the books of book_entries.h with beancount's account
// names (Assets:Bank:..., Income:..., Expenses:..., Equity:...), an open directive for every
// account, one transaction per record in record order, and a balance assertion of banks 1 and 2
// after each day. beancount checks a balance at the start of a day, before that day's
// transactions, so a bank's running balance is asserted on the day after, at the stored balance
// of its last record of the day; the assertion names that record and the day's first.

#include <ostream>

#include "export/book_entries.h"
#include "export/export_books.h"

namespace tallybook {

// Writes records 1 to p.recordCount of the register opened by OpenBooksForExport, in whole
// cents or, with `exact`, with the exact values the register holds.
void WriteRegisterBeancount(ExportBooks& p, int year, bool exact, std::ostream& out, BookNotes& notes);

}  // namespace tallybook
