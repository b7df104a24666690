#pragma once
// The books as an export reads them: the business's tables and the file being exported, opened
// without the terminal or the program's state, and without creating, locking or writing anything
// in the data directory. Also the small text and date rules that the CSV and the journal share.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "books/transaction_record.h"
#include "export/exact_decimal.h"
#include "platform/drives.h"
#include "platform/record_file.h"
#include "shell/tables.h"

namespace tallybook {

// The books an export reads. A failure is thrown as ProgramError while `reading` says what was
// being read (a file and its folder, or a record), for the one line the command writes.
struct ExportBooks {
    Drives drives;
    Tables tables;  // CLASS and BANK, and the error names of a failure's line
    ContractorNames contractors;
    RecordFile file;         // the register, CONTRACT or CARLOG, read-only
    RecordFile contract;     // CONTRACT beside the register, for the contractors' export
    long recordCount = 0;    // the records in use of `file`
    TransactionRecord current;  // the register record last read
    TransactionBytes currentBytes{};  // its bytes, when read by ReadRegisterFigures
    std::string reading;     // what was being read when a failure came
};

// Whether no file is at `path` (a file that cannot be looked at for another reason is not
// missing: opening it reports why).
bool FileIsMissing(const std::string& path);

// Loads CLASS and BANK from drive A (both required, as the program needs them to start), the
// contractor names from CONTRACT on drive A (a missing file gives none, as for the program),
// and opens the register of `drive` ('A', 'B' or 'C') read-only as books.file with recordCount
// counted as the program counts it. A missing register is FILE NOT FOUND.
void OpenBooksForExport(ExportBooks& books, char drive);
// The register step of OpenBooksForExport alone.
void OpenRegisterForExport(ExportBooks& books, char drive);
// Reads record n of the register into books.current.
void ReadRegisterRecord(ExportBooks& books, long n);
// Reads record n of the register for a walk that takes its texts from its bytes: the bytes into
// books.currentBytes, every field but the description and the payee into books.current (whose
// texts are left empty).
void ReadRegisterFigures(ExportBooks& books, long n);
// A text field of a register record's bytes, as it is stored.
inline std::string_view RegisterText(const TransactionBytes& bytes, RecordField field) {
    return {reinterpret_cast<const char*>(bytes.data()) + field.offset, static_cast<std::size_t>(field.width)};
}
// Reads the bytes of record n of the register, for a walk that decodes only some fields.
void ReadRegisterBytes(ExportBooks& books, long n, TransactionBytes& bytes);

// Register or table text as UTF-8: code page 437 bytes translated (a 0 byte reads as a blank,
// control bytes as the pictures the screen shows for them, so no line ends or tabs), trailing
// blanks cut.
std::string ExportText(const std::string& bytes);
// ExportText appended to `out` (a walk over the register makes its texts without allocating).
void AppendExportText(std::string& out, std::string_view bytes);

// A register value as a whole number of cents, for a value below ten million that lies clearly
// away from a half cent; false where AmountInWholeCents must decide.
inline bool QuickWholeCents(double value, std::int64_t& cents) {
    const double magnitude = std::fabs(value);
    if (!(magnitude < 1e7)) return false;
    const double hundredths = magnitude * 100;
    const auto whole = static_cast<std::int64_t>(hundredths);  // hundredths >= 0: truncation is floor
    const double fraction = hundredths - static_cast<double>(whole);
    if (fraction - 0.5 < 1e-6 && 0.5 - fraction < 1e-6) return false;
    const std::int64_t rounded = whole + (fraction > 0.5 ? 1 : 0);
    cents = value < 0 ? -rounded : rounded;
    return true;
}

// A register value rounded to whole cents as the printouts round them (AmountInWholeCents), as
// an exact decimal.
ExactDecimal WholeCentsDecimalSlowly(double value);  // any value, through AmountInWholeCents
inline ExactDecimal WholeCentsDecimal(double value) {
    std::int64_t cents = 0;
    if (QuickWholeCents(value, cents)) return DecimalOfCents(cents);
    return WholeCentsDecimalSlowly(value);
}

// "2024-03-05": the year and the month and day as stored, two digits at least each.
std::string IsoDate(int year, int month, int day);
void AppendIsoDate(std::string& out, int year, int month, int day);
// A whole number appended to `out` in decimal.
void AppendNumber(std::string& out, long long n);

// "expense", "revenue", "neither" for kinds 1, 2, 3; empty for any other kind.
const char* ClassKindWord(int classKind);

}  // namespace tallybook
