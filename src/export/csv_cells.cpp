#include "export/csv_cells.h"

#include "export/exact_decimal.h"
#include "export/export_books.h"
#include "formats/number_format.h"

namespace tallybook {

namespace {

bool StartsLikeAFormula(const std::string& text) {
    return !text.empty() && std::string("=+-@\t\r").find(text[0]) != std::string::npos;
}

}  // namespace

void PutPlainCell(std::string& row, const std::string& text) {
    bool plain = true;
    for (char c : text) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n') {
            plain = false;
            break;
        }
    }
    if (plain) {
        row += text;
    } else {
        row.push_back('"');
        for (char c : text) {
            if (c == '"') row.push_back('"');
            row.push_back(c);
        }
        row.push_back('"');
    }
    row.push_back(',');
}

void PutTextCell(std::string& row, const std::string& text, const CsvStyle& style) {
    if (!style.raw && StartsLikeAFormula(text)) {
        PutPlainCell(row, "'" + text);
    } else {
        PutPlainCell(row, text);
    }
}

void PutWholeNumberCell(std::string& row, long long n) {
    AppendNumber(row, n);
    row.push_back(',');
}

void PutMoneyCell(std::string& row, double value, const CsvStyle& style) {
    // Digits, a point and a sign: nothing to quote.
    AppendDecimalText(row, style.exact ? DecimalOf(value) : WholeCentsDecimal(value));
    row.push_back(',');
}

void EndRow(std::string& row) {
    if (!row.empty() && row.back() == ',') row.pop_back();
    row += kCsvRowEnd;
}

}  // namespace tallybook
