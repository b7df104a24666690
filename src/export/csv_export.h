#pragma once
// The register as CSV (RFC 4180): a header row, then one row per record in record order, every
// field the record holds with the names of its class, bank and contractor, and what the record
// changed its bank's balance by. Text is UTF-8; amounts are whole cents as the program shows
// them, or exact on request (csv_cells.h).

#include <ostream>

#include "export/csv_cells.h"
#include "export/export_books.h"

namespace tallybook {

// The columns, in order, as the header row names them.
inline constexpr const char* kCsvHeader =
    "record,date,description,payee,amount,class,class_name,class_kind,bank,bank_name,"
    "check_number,cleared,contractor,contractor_name,bank1_balance,bank2_balance,bank_change";

// Writes records 1 to p.recordCount of the register opened by OpenBooksForExport. Dates
// are `year` with the stored month and day, as stored even where they make no date.
void WriteRegisterCsv(ExportBooks& p, int year, const CsvStyle& style, std::ostream& out);

}  // namespace tallybook
