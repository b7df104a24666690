#pragma once
// A bank's CSV export read through a column map: which columns (counted from 1) hold the date,
// the amount or a debit and a credit column, the check number, the payee, a memo and the bank's
// id of the line, how dates are written, how many lines to skip at the top, the separator
// between cells and the decimal separator of the amounts.

#include <optional>
#include <string>
#include <string_view>

#include "import/statement.h"
#include "import/statement_text.h"

namespace tallybook {

struct CsvColumns {
    int date = 0;
    int amount = 0;  // or debit and credit, each an amount as a positive number
    int debit = 0;
    int credit = 0;
    int checkNumber = 0;
    int payee = 0;
    int memo = 0;
    int id = 0;
    std::string dateFormat = "MM/DD/YYYY";  // YYYY, YY, MM, M, DD, D and the characters between
    int skipLines = 1;
    char separator = ',';
    char decimal = '.';
    TextEncoding encoding = TextEncoding::Guess;
};

// Why the map cannot read a file ("no date column"); empty when it can.
std::string CheckCsvColumns(const CsvColumns& columns);

// Reads the statement's lines from the file's bytes. The CSV holds no closing balance. A line
// without a column of the bank's ids gets one made of its date, amount, check number and payee
// (and a count of the same line earlier in the file), so that importing the same file again
// finds it.
std::optional<Statement> ReadCsvStatement(std::string_view bytes, const CsvColumns& columns, StatementError& error);

// An amount as banks write it: "-1,234.56", "(12.00)", "$12.00", "12.00-", "1.234,56" with a
// decimal comma. False when it holds no number.
bool ParseStatementAmount(std::string_view text, char decimal, Money& amount);

// A date in the format of CsvColumns::dateFormat. False when it does not fit or is no day of
// the calendar.
bool ParseStatementDate(std::string_view text, std::string_view format, CalendarDate& date);

// A check number as the register keeps it: the last four digits of a longer one; 0 for a text
// that is not a number.
int StatementCheckNumber(std::string_view text);

}  // namespace tallybook
