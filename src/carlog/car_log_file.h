#pragma once
// The car log file CARLOG: one 64-byte record per trip, numbered from 1, no header.

#include <string_view>

#include "books/record_tables.h"
#include "shell/car_log_state.h"
#include "shell/program.h"

namespace tallybook {

inline constexpr int kLogTextWidth = carlog::kDescription.width;

// Opens CARLOG on drive A (created empty when missing) and sets carLogCount to its records in
// use: the whole records, less one when the last of them begins with a 0 byte. A short piece
// at the end of the file is not a record; it is neither counted nor read, and stays as it is
// until a record is written over it.
void OpenCarLogFile(Program& p);

// Record n of the open file into `record`. The description's buffer is reused, so a listing
// reads its records without allocating.
void ReadCarLogRecord(Program& p, long n, CarLogRecord& record);
// The same from `file`, an open CARLOG.
void ReadCarLogRecord(const RecordFile& file, long n, CarLogRecord& record);

// Writes record n: the text filled with blanks or cut to 60 characters, the mileage rounded to
// a single; a mileage that equals the stored one keeps its stored bytes. Raises carLogCount to
// n. The record is on the disk when this returns.
void WriteCarLogRecord(Program& p, long n, std::string_view description, double mileage);

}  // namespace tallybook
