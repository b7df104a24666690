#include "export/csv_cells.h"

#include "export/exact_decimal.h"
#include "export/export_books.h"
#include "formats/number_format.h"

namespace tallybook {

namespace {

bool StartsLikeAFormula(std::string_view text) {
    if (text.empty()) return false;
    const char c = text[0];
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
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

void PutTextCell(ExportWriter& out, std::string_view bytes, const CsvStyle& style) {
    // The text's characters are those of its bytes: printable ASCII as it is, the other bytes
    // characters beyond ASCII, so no line ends, tabs or quotes other than its own. A comma or a
    // quote makes the cell quoted, its quotes doubled.
    static const TextForm kCellText{{',', ","}, {'"', "\"\""}};
    const std::string_view text = TrimmedText(bytes, false);
    const bool quoted = kCellText.Marks(text);
    if (quoted) out.Put('"');
    // Of the characters a formula starts with, only = + - @ can come from a byte (a tab or a
    // carriage return byte is a picture).
    const char first = text.empty() ? '\0' : text[0];
    if (!style.raw && (first == '=' || first == '+' || first == '-' || first == '@')) out.Put('\'');
    out.PutText(text, kCellText);
    if (quoted) out.Put('"');
    out.Put(',');
}

void PutMoneyCell(ExportWriter& out, double value, const CsvStyle& style, bool last) {
    if (style.exact) {
        out.PutDecimal(DecimalOf(value));
    } else {
        out.PutWholeCents(value);
    }
    if (last) {
        out.Put(kCsvRowEnd);
    } else {
        out.Put(',');
    }
}

void PutWholeNumberCell(ExportWriter& out, long long n) {
    out.PutNumber(n);
    out.Put(',');
}

void EndRow(std::string& row) {
    if (!row.empty() && row.back() == ',') row.pop_back();
    row += kCsvRowEnd;
}

}  // namespace tallybook
