#pragma once
// The books as an export reads them: the business's tables and the register, opened without
// the terminal and without creating, locking or writing anything in the data directory. Also
// the small text and date rules that the CSV and the journal share.

#include <string>

#include "shell/program.h"

namespace tallybook {

// Whether no file is at `path` (a file that cannot be looked at for another reason is not
// missing: opening it reports why).
bool FileIsMissing(const std::string& path);

// Loads CLASS and BANK from drive A (both required, as the program needs them to start), the
// contractor names from CONTRACT on drive A (a missing file gives none, as for the program),
// and opens the register of `drive` ('A', 'B' or 'C') read-only as p.platform.files.transact
// with p.reg.recordCount counted as the program counts it. A missing register is FILE NOT
// FOUND. Failures throw ProgramError, with p.errorLocation naming the step.
void OpenBooksForExport(Program& p, char drive);
// The register step of OpenBooksForExport alone.
void OpenRegisterForExport(Program& p, char drive);

// Register or table text as UTF-8: code page 437 bytes translated (a 0 byte reads as a blank,
// control bytes as the pictures the screen shows for them, so no line ends or tabs), trailing
// blanks cut.
std::string ExportText(const std::string& bytes);

// "2024-03-05": the year and the month and day as stored, two digits at least each.
std::string IsoDate(int year, int month, int day);

// "expense", "revenue", "neither" for kinds 1, 2, 3; empty for any other kind.
const char* ClassKindWord(int classKind);

}  // namespace tallybook
