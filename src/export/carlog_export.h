#pragma once
// The car log as CSV for the mileage deduction: one row per trip in the order of CARLOG, with
// its miles as the program shows them and the running total of the miles as its scan adds them.

#include <ostream>

#include "export/csv_cells.h"
#include "shell/program.h"

namespace tallybook {

inline constexpr const char* kCarLogCsvHeader = "record,description,miles,running_total";

// Opens CARLOG of drive A read-only as p.platform.files.carlog, with p.carLog.carLogCount
// counted as the program counts it. A missing file is a car log without trips (no trip was
// logged yet): carLogCount 0 and nothing opened or created. Failures throw ProgramError with p.errorLocation at ExportOpenRegister.
void OpenCarLogForExport(Program& p);

// Writes records 1 to p.carLog.carLogCount; a failed read throws with p.errorLocation at
// ExportReadRegister and p.reg.currentRecordNumber at the record.
void WriteCarLogCsv(Program& p, const CsvStyle& style, std::ostream& out);

}  // namespace tallybook
