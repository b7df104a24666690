/*
 * Turns a bank's CSV export into a Statement. NextRecord splits the bytes into records, keeping
 * quoted separators, doubled quotes and line breaks inside cells. ReadCsvStatement checks the
 * column map first, skips the top records and blank ones, and parses each remaining record's date
 * and amount through the map. The whole file fails at the first bad cell, reported with the line
 * its record starts on. Amounts are rounded to whole cents, a debit and credit pair becomes one
 * signed amount, check numbers are cut to the register's four digits, and lines without a bank id
 * get one made at the end.
 */
#include "import/csv_statement.h"

#include <cctype>
#include <cmath>
#include <map>
#include <vector>

#include "platform/clock.h"

namespace tallybook {

namespace {

// Cuts blanks and tabs at both ends and a carriage return at the end. NextRecord already drops an
// unquoted \r, but a quoted cell keeps what it holds.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One record of the CSV: its cells and the line it starts on. Quoted cells may hold the
// separator, doubled quotes and line breaks.
struct CsvRecord {
    std::vector<std::string> cells;
    // The line the record starts on, counted from 1. A quoted cell holding line breaks makes the
    // next record start further down.
    long line = 0;
};

// Reads the record at `pos`, moving past it and counting lines. False at the end of the bytes;
// an open quote at the end is an error.
bool NextRecord(std::string_view bytes, std::size_t& pos, long& line, char separator, CsvRecord& record,
                StatementError& error) {
    if (pos >= bytes.size()) return false;
    // Every record has at least one cell, so an empty line gives one empty cell, which
    // IsBlankRecord then passes over.
    record.cells.assign(1, std::string());
    record.line = line;
    // A quote opens or closes anywhere in a cell, not only at its start: a"b,c"d is the one cell
    // ab,cd.
    bool quoted = false;
    while (pos < bytes.size()) {
        const char c = bytes[pos++];
        if (quoted) {
            if (c == '"') {
                // Inside quotes a doubled quote is one literal quote, so "say ""hi""" gives say
                // "hi".
                if (pos < bytes.size() && bytes[pos] == '"') {
                    record.cells.back().push_back('"');
                    ++pos;
                } else {
                    quoted = false;
                }
            } else {
                // A line break inside quotes belongs to the cell but still counts in `line`, so
                // later records report the line they really start on.
                if (c == '\n') ++line;
                record.cells.back().push_back(c);
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == separator) {
            record.cells.emplace_back();
        } else if (c == '\n') {
            ++line;
            return true;
        } else if (c != '\r') {
            record.cells.back().push_back(c);
        }
    }
    // The bytes ended inside quotes. False is returned here as at the plain end, and
    // ReadCsvStatement tells the two apart only by the reason being set.
    if (quoted) {
        error = {record.line, "a quoted cell is not closed"};
        return false;
    }
    // A last record without a trailing newline still counts its line.
    ++line;
    return true;
}

bool IsBlankRecord(const CsvRecord& r) {
    for (const std::string& c : r.cells) {
        if (!Trim(c).empty()) return false;
    }
    return true;
}

// Columns count from 1. Column 0 (none in the map) or one beyond the record's cells gives an empty
// text rather than an error, so short records read as blanks.
std::string Cell(const CsvRecord& r, int column) {
    if (column < 1 || static_cast<std::size_t>(column) > r.cells.size()) return {};
    return std::string(Trim(r.cells[static_cast<std::size_t>(column - 1)]));
}

}  // namespace

std::string CheckCsvColumns(const CsvColumns& c) {
    if (c.date < 1) return "the CSV map needs the column of the date (--csv-date N)";
    if (c.amount < 1 && (c.debit < 1 || c.credit < 1)) {
        return "the CSV map needs the column of the amount (--csv-amount N), or of the debit and the credit "
               "(--csv-debit N --csv-credit N)";
    }
    if (c.separator == c.decimal) return "the CSV's separator and its decimal separator must differ";
    if (c.decimal != '.' && c.decimal != ',') return "the decimal separator is . or ,";
    bool year = false, month = false, day = false;
    // Only the presence of the letters Y, M and D is checked here; their widths are left to
    // ParseStatementDate.
    for (std::size_t i = 0; i < c.dateFormat.size(); ++i) {
        const char f = c.dateFormat[i];
        year = year || f == 'Y';
        month = month || f == 'M';
        day = day || f == 'D';
    }
    if (!year || !month || !day) return "the date format needs YYYY (or YY), MM and DD, e.g. MM/DD/YYYY";
    return {};
}

// Collects the digits alone, counts those after the decimal separator, then divides. With decimal
// '.', "-1,234.56" gives digits 123456 and 2 decimals, so 1234.56, then negated.
bool ParseStatementAmount(std::string_view text, char decimal, Money& amount) {
    text = Trim(text);
    bool negative = false;
    // Parentheses around the whole amount make it negative; a minus inside them as well is refused
    // below.
    if (!text.empty() && text.front() == '(' && text.back() == ')') {
        negative = true;
        text = Trim(text.substr(1, text.size() - 2));
    }
    std::string digits;
    bool seenDigit = false;
    bool seenDecimal = false;
    int decimals = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            digits.push_back(c);
            seenDigit = true;
            if (seenDecimal) ++decimals;
        } else if (c == decimal) {
            if (seenDecimal) return false;
            seenDecimal = true;
        } else if (c == '-') {
            if (negative) return false;
            // A minus sign before the number or after it.
            if (seenDigit && i + 1 != text.size()) return false;
            negative = true;
        } else if (c == '+' || c == '$' || c == ' ') {
            // A plus or dollar sign is allowed only before the digits; a blank is allowed
            // anywhere.
            if (seenDigit && c != ' ') return false;
        } else if ((c == ',' || c == '.' || c == '\'') && c != decimal) {
            // The other of . and , and an apostrophe group thousands. They are allowed only after
            // a digit and before the decimal separator, so "1.234,56" reads as 1234.56 with
            // decimal ','.
            if (!seenDigit || seenDecimal) return false;  // a thousands separator, between digits
        } else {
            return false;
        }
    }
    // Fifteen digits stay exact in a double; more than six decimals are refused.
    if (!seenDigit || decimals > 6 || digits.size() > 15) return false;
    double value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    amount = value / std::pow(10.0, decimals);
    // Whole cents, as the register's amounts are typed.
    amount = static_cast<double>(std::llround(amount * 100)) / 100;
    if (negative) amount = -amount;
    return true;
}

// Walks the format and the text together. Each run of Y, M or D reads digits, and every other
// format character must appear as is. With "MM/DD/YYYY", "1/5/2024" reads month 1, day 5 and year
// 2024.
bool ParseStatementDate(std::string_view text, std::string_view format, CalendarDate& date) {
    text = Trim(text);
    int year = -1, month = -1, day = -1;
    std::size_t t = 0;
    for (std::size_t f = 0; f < format.size();) {
        const char kind = format[f];
        if (kind == 'Y' || kind == 'M' || kind == 'D') {
            std::size_t width = 0;
            while (f + width < format.size() && format[f + width] == kind) ++width;
            f += width;
            // A year takes exactly its width; a month or day one or two digits.
            const std::size_t most = kind == 'Y' ? width : 2;
            const std::size_t least = kind == 'Y' ? width : 1;
            std::size_t n = 0;
            int value = 0;
            while (n < most && t < text.size() && IsDigit(text[t])) {
                value = value * 10 + (text[t++] - '0');
                ++n;
            }
            if (n < least) return false;
            // YY puts the year in 2000-2099: "24" is 2024.
            if (kind == 'Y') year = width == 2 ? 2000 + value : value;
            if (kind == 'M') month = value;
            if (kind == 'D') day = value;
        } else {
            if (t >= text.size() || text[t] != kind) return false;
            ++t;
            ++f;
        }
    }
    // A time after the date ("2024-01-31 10:00") is allowed.
    if (t < text.size() && text[t] != ' ' && text[t] != 'T') return false;
    // A format without a year letter leaves the year at -1, which fails here like any year outside
    // 1900-2999.
    if (year < 1900 || year > 2999 || !IsDateOfYear(year, month, day)) return false;
    date = CalendarDate{month, day, year};
    return true;
}

// An empty text, or any non-digit such as a sign or an inner blank, gives 0. More than 18 digits
// is refused, so n always fits a long long.
int StatementCheckNumber(std::string_view text) {
    text = Trim(text);
    if (text.empty() || text.size() > 18) return 0;
    long long n = 0;
    for (char c : text) {
        if (!IsDigit(c)) return 0;
        n = n * 10 + (c - '0');
    }
    // The register keeps the last four digits of a check number ("last 4 numbers only").
    if (n > 10000) n %= 10000;
    // So 1234567 becomes 4567, while a number up to 10000 is kept whole.
    return static_cast<int>(n);
}

// Fails whole: the first bad date or amount returns nothing but the record's line and reason, so a
// statement is never partly read.
std::optional<Statement> ReadCsvStatement(std::string_view bytes, const CsvColumns& columns, StatementError& error) {
    error = {};
    const std::string problem = CheckCsvColumns(columns);
    if (!problem.empty()) {
        error = {0, problem};
        return std::nullopt;
    }
    // The encoding is decided once for the file. It decides whether a UTF-8 byte order mark is
    // dropped and how the payee and memo are converted.
    const TextEncoding encoding = columns.encoding == TextEncoding::Guess ? GuessEncoding(bytes) : columns.encoding;
    if (encoding == TextEncoding::Utf8 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    // A zero byte marks a binary file, which is refused before any record is read.
    if (bytes.find('\0') != std::string_view::npos) {
        error = {0, "not a CSV statement (it holds binary bytes)"};
        return std::nullopt;
    }
    Statement statement;
    std::size_t pos = 0;
    long line = 1;
    CsvRecord record;
    // skipLines counts records, not physical lines, and blank records among them count too.
    int skipped = 0;
    while (NextRecord(bytes, pos, line, columns.separator, record, error)) {
        if (skipped < columns.skipLines) {
            ++skipped;
            continue;
        }
        // Blank records after the skipped ones, such as an empty last line, are passed over.
        if (IsBlankRecord(record)) continue;
        StatementLine l;
        l.sourceLine = record.line;
        if (!ParseStatementDate(Cell(record, columns.date), columns.dateFormat, l.date)) {
            error = {record.line, "the date \"" + Cell(record, columns.date) + "\" is not a date in the form " +
                                      columns.dateFormat};
            return std::nullopt;
        }
        // A single signed amount column is used when the map has one; otherwise the debit and
        // credit columns.
        if (columns.amount >= 1) {
            if (!ParseStatementAmount(Cell(record, columns.amount), columns.decimal, l.amount)) {
                error = {record.line, "the amount \"" + Cell(record, columns.amount) + "\" is not a number"};
                return std::nullopt;
            }
        } else {
            const std::string debitText = Cell(record, columns.debit);
            const std::string creditText = Cell(record, columns.credit);
            Money debit = 0, credit = 0;
            // A record needs at least one of debit and credit, and each one given must parse.
            if ((debitText.empty() && creditText.empty()) ||
                (!debitText.empty() && !ParseStatementAmount(debitText, columns.decimal, debit)) ||
                (!creditText.empty() && !ParseStatementAmount(creditText, columns.decimal, credit))) {
                error = {record.line, "neither the debit \"" + debitText + "\" nor the credit \"" + creditText +
                                          "\" is an amount"};
                return std::nullopt;
            }
            // Signs in the cells are ignored: a credit raises the balance and a debit lowers it. A
            // debit of "12.50" or "-12.50" with an empty credit gives -12.50.
            l.amount = std::fabs(credit) - std::fabs(debit);
        }
        // With no check column the cell is empty, which StatementCheckNumber turns into 0, no
        // check number.
        l.checkNumber = StatementCheckNumber(Cell(record, columns.checkNumber));
        l.payee = ToCodePage437(Cell(record, columns.payee), encoding, kImportPayeeWidth);
        l.memo = ToCodePage437(Cell(record, columns.memo), encoding, kImportMemoWidth);
        // Without an id column fitid stays empty, and GiveIdsToLinesWithout fills it once all
        // lines are read.
        if (columns.id >= 1) l.fitid = Cell(record, columns.id);
        statement.lines.push_back(std::move(l));
    }
    // NextRecord returns false both at the end and on an unclosed quote; only the reason tells
    // them apart.
    if (!error.reason.empty()) return std::nullopt;
    GiveIdsToLinesWithout(statement);
    return statement;
}

}  // namespace tallybook
