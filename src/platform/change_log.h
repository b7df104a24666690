#pragma once
// The lines of CHANGES.LOG, the data folder's trail of every stored change. One line per change,
// UTF-8, its columns separated by tabs:
//
//   local time  file  record  field  old value  new value
//   2023-12-29 14:03:51  TRANSACT  262  amount  125.00  130.00
//
// A new record lists each of its fields with the old value "(new)". Texts are written between
// double quotes (a quote or backslash in them after a backslash, a control byte as \xNN), money
// in its shortest exact decimal form with at least two decimals, other numbers plainly. A file
// rewritten whole gives one line with the record "-", the field "items" and the old and new
// counts of its items, unless its writer logs it item by item as records are (set-up's business
// text files). A register on drive B or C is named "B:TRANSACT", "C:TRANSACT".
//
// The lines of a record write are appended before the record is written, each ending in the mark
// " (intended)", and settled once the record is on the disk: the mark is overwritten in place by
// as many blanks (a settled line), or by " (not done)" when the record never reached the disk as
// the lines say. A line without a mark (a log written before marks existed, or any line that
// is not about a record write) is settled.

#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <string_view>

#include "platform/record_layout.h"

namespace tallybook {

inline constexpr std::string_view kChangeLogName = "CHANGES.LOG";
inline constexpr std::string_view kNewRecordMark = "(new)";

inline constexpr std::string_view kIntendedMark = " (intended)";
inline constexpr std::string_view kNotDoneMark = " (not done)";
static_assert(kIntendedMark.size() == kNotDoneMark.size(), "a mark is overwritten in place by the other");

// "2023-12-29 14:03:51" in local time.
std::string LocalTimeText(std::time_t when);

// One line, its line end included. The values are put in as given.
std::string ChangeLogLine(std::string_view time, std::string_view file, std::string_view record,
                          std::string_view field, std::string_view oldValue, std::string_view newValue);

// A named field's value as the log shows it.
std::string FieldValueText(RecordBytesView record, const RecordField& field);

// The lines for record n of `file` (the name as the log shows it), whose table names `fields`,
// changed from `oldBytes` to `newBytes`: a line per named field whose bytes differ, and one for
// each run of changed bytes no field covers, shown in hexadecimal. Old bytes shorter than the
// record mean a new record: every named field is listed (every byte, for a file with no named
// fields). Empty when nothing changed.
std::string RecordChangeLines(std::string_view time, std::string_view file, std::span<const RecordField> fields,
                              std::int64_t n, RecordBytesView oldBytes, RecordBytesView newBytes);

enum class LineState { Settled, Intended, NotDone };
// A line's state, from its mark; the line without its line end.
LineState StateOfLine(std::string_view line);
// `lines` (whole lines) with the mark put before each line end.
std::string WithMark(std::string_view lines, std::string_view mark);
// A line as `tallybook log` shows it: the blanks a settled mark left are taken off.
std::string_view ShownLine(std::string_view line);

// The columns of a line (without its line end): time, file, record, field, old value and new
// value, the new value without its mark. False for a line of fewer columns.
struct LineColumns {
    std::string_view time, file, record, field, oldValue, newValue;
};
bool SplitLine(std::string_view line, LineColumns& columns);

// The value a field's bytes would be logged as: named fields as FieldValueText, a run of bytes no
// field names ("bytes 3-56", 1-based and inclusive) in hexadecimal. False for a field the table
// does not know or bytes beyond the record.
bool LoggedValue(RecordBytesView record, std::span<const RecordField> fields, std::string_view field,
                 std::string& value);

// Whether a line of the log is about record n (of any file).
bool LineIsAboutRecord(std::string_view line, std::int64_t n);
// Whether the line is about the file `file`, as the log names it ("TRANSACT", "B:TRANSACT",
// "2023/TRANSACT").
bool LineIsAboutFile(std::string_view line, std::string_view file);

}  // namespace tallybook
