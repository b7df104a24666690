#pragma once
// A bank statement as the import reads it from the bank's file, whatever its kind: its lines
// and, when the file gives them, its closing balance and the date of that balance.

#include <string>
#include <vector>

#include "platform/values.h"

namespace tallybook {

struct StatementLine {
    CalendarDate date;
    Money amount = 0;      // as the bank shows it: negative takes money out, positive brings it in
    int checkNumber = 0;   // 0: none
    std::string payee;     // code page 437, at most the register's payee width
    std::string memo;      // code page 437, at most the register's description width
    std::string fitid;     // the bank's id of the line, as the file gives it (ASCII or UTF-8)
    long sourceLine = 0;   // the line of the file it was read from, for messages
};

struct Statement {
    std::vector<StatementLine> lines;
    bool hasClosingBalance = false;
    Money closingBalance = 0;
    CalendarDate closingDate;
};

// Why a file could not be read: the line of the file (0: the file as a whole) and one reason.
struct StatementError {
    long line = 0;
    std::string reason;
};

// "FILE: line 12: the amount is not a number", or "FILE: not a bank statement".
std::string Describe(const std::string& fileName, const StatementError& e);

// Gives each line without the bank's id one made of its date, amount, check number and payee,
// and a count of the same line earlier in the statement, so that importing the same file again
// finds it.
void GiveIdsToLinesWithout(Statement& statement);

// The widths the statement's texts are cut to: the register's payee and description fields.
inline constexpr std::size_t kImportPayeeWidth = 23;
inline constexpr std::size_t kImportMemoWidth = 25;

}  // namespace tallybook
