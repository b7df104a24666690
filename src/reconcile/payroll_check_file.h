#pragma once
// The payroll file Payck: 90-byte records, numbered from 1, kept by a separate payroll program.
// This program reads the month, day, amount and check number of each record and marks a check
// cleared by storing its number negated; every other byte of a record is carried through as the
// payroll program wrote it.

#include "books/record_tables.h"
#include "shell/program.h"

namespace tallybook {

// Opens Payck on the default drive (created empty when missing) and sets payrollCount to its
// whole records; a shorter piece at the end is not counted. Every whole record counts.
void OpenPayrollChecks(Program& p);
// Reads record n into the current payroll check; does nothing for n below 1.
void ReadPayrollCheck(Program& p, long n);
// Negates the current payroll check's number, stores it in the bytes last read and writes them
// back as record n. Called right after ReadPayrollCheck of the same record.
void MarkPayrollCheckCleared(Program& p, long n);

}  // namespace tallybook
