#pragma once
// The car log as CSV for the mileage deduction: one row per trip in the order of CARLOG, with
// its miles as the program shows them and the running total of the miles as its scan adds them.

#include <ostream>

#include "export/csv_cells.h"
#include "export/export_books.h"

namespace tallybook {

inline constexpr const char* kCarLogCsvHeader = "record,description,miles,running_total";

// Opens CARLOG of drive A read-only as p.file, with p.recordCount
// counted as the program counts it. A missing file is a car log without trips (no trip was
// logged yet): recordCount 0 and nothing opened or created.
void OpenCarLogForExport(ExportBooks& p);

// Writes records 1 to p.recordCount; a failed read throws with p.reading naming the record.
void WriteCarLogCsv(ExportBooks& p, const CsvStyle& style, std::ostream& out);

}  // namespace tallybook
