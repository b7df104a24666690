#include "export/csv_cells.h"

#include "export/exact_decimal.h"
#include "formats/number_format.h"

namespace tallybook {

namespace {

bool StartsLikeAFormula(const std::string& text) {
    return !text.empty() && std::string("=+-@\t\r").find(text[0]) != std::string::npos;
}

}  // namespace

void PutPlainCell(std::string& row, const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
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
    PutPlainCell(row, !style.raw && StartsLikeAFormula(text) ? "'" + text : text);
}

void PutWholeNumberCell(std::string& row, long long n) { PutPlainCell(row, std::to_string(n)); }

void PutMoneyCell(std::string& row, double value, const CsvStyle& style) {
    PutPlainCell(row, MoneyText(style.exact ? value : AmountInWholeCents(value)));
}

void EndRow(std::string& row) {
    if (!row.empty() && row.back() == ',') row.pop_back();
    row += kCsvRowEnd;
}

}  // namespace tallybook
