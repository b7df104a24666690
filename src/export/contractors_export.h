#pragma once
// The contractors as CSV for the 1099 forms: each contractor of CONTRACT with the address and
// tax number the form prints, the year total CONTRACT stores (what the forms print), and the
// total worked out afresh from the register, so that a total not brought up to date shows.

#include <ostream>

#include "export/csv_cells.h"
#include "export/export_books.h"

namespace tallybook {

inline constexpr const char* kContractorsCsvHeader =
    "contractor,name,street,city_state_zip,tax_number,year_total_stored,year_total_register";

// Opens CONTRACT of drive A read-only as p.contract with contractorCount set
// (a missing file holds no contractors, as for the program's totals; it is neither opened nor
// created), then the register of `drive` as OpenBooksForExport does.
void OpenContractorsForExport(ExportBooks& p, char drive);

// Writes contractors 1 to contractorCount. The register total adds the amount of every record
// by its contractor number, as the program's totals run does, leaving out voids (bank entries
// with a negative check number), which paid no one.
void WriteContractorsCsv(ExportBooks& p, const CsvStyle& style, std::ostream& out);

}  // namespace tallybook
