#pragma once
// The cells of the CSV files the export writes (RFC 4180): quoting, the guard that keeps a
// spreadsheet from running a text as a formula, and amounts in whole cents or exact.

#include <string>
#include <string_view>

#include "export/export_writer.h"

namespace tallybook {

inline constexpr const char* kCsvRowEnd = "\r\n";

// How the CSV files write their cells.
struct CsvStyle {
    bool exact = false;  // amounts as the shortest text that reads back exactly, not whole cents
    bool raw = false;    // texts as they are, without the formula guard
};

// A text cell and its comma. A text that a spreadsheet would take for a formula (it begins with
// =, +, -, @, a tab or a carriage return) gets a leading ' unless the style is raw. The cell is
// quoted when it holds a comma, a double quote or a line end, with the quotes inside doubled.
void PutTextCell(std::string& row, const std::string& text, const CsvStyle& style);
// A cell that is a number or a fixed word, never guarded.
void PutPlainCell(std::string& row, const std::string& text);
void PutWholeNumberCell(std::string& row, long long n);
// An amount: whole cents as the program shows them ("1234.50", "-0.10"), or with `exact` the
// shortest decimal that reads back as the stored double ("0.30000000000000004").
void PutMoneyCell(std::string& row, double value, const CsvStyle& style);
// The row without the comma after its last cell, and the row end.
void EndRow(std::string& row);

// PutTextCell of the text of code page 437 bytes (blanks at the end cut), written straight to
// the export, for a walk over the register.
void PutTextCell(ExportWriter& out, std::string_view bytes, const CsvStyle& style);
// PutMoneyCell and PutWholeNumberCell written straight to the export; with `last` the cell
// ends the row (no comma, the row end).
void PutMoneyCell(ExportWriter& out, double value, const CsvStyle& style, bool last = false);
void PutWholeNumberCell(ExportWriter& out, long long n);

}  // namespace tallybook
