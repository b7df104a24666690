#include "export/csv_export.h"

#include <string>

#include "export/exact_decimal.h"
#include "export/export_books.h"
#include "register/transaction_file.h"

namespace tallybook {

namespace {

constexpr const char* kRowEnd = "\r\n";

// A field and its comma. The field is quoted when it holds a comma, a double quote or a line
// end, with the quotes inside doubled.
void PutField(std::string& row, const std::string& text) {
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

void PutNumber(std::string& row, long long n) { PutField(row, std::to_string(n)); }

}  // namespace

void WriteRegisterCsv(Program& p, int year, std::ostream& out) {
    out << kCsvHeader << kRowEnd;
    std::string row;
    for (long n = 1; n <= p.reg.recordCount; ++n) {
        At(p, ErrorLocation::ExportReadRegister);
        p.reg.currentRecordNumber = n;
        ReadTransaction(p);
        const TransactionRecord& t = p.reg.current;
        row.clear();
        PutNumber(row, n);
        PutField(row, IsoDate(year, t.month, t.day));
        PutField(row, ExportText(t.description));
        PutField(row, ExportText(t.payee));
        PutField(row, MoneyText(t.amount));
        PutNumber(row, t.classNumber);
        PutField(row, ExportText(ClassName(p.tables, t.classNumber)));
        PutField(row, ClassKindWord(ClassKind(p.tables, t.classNumber)));
        PutNumber(row, t.bankNumber);
        PutField(row, ExportText(BankName(p.tables, t.bankNumber)));
        PutNumber(row, t.checkNumber);
        PutField(row, ExportText(std::string(1, t.cleared)));
        PutNumber(row, t.contractorNumber);
        PutField(row, ExportText(ContractorName(p.contractors, t.contractorNumber)));
        PutField(row, MoneyText(t.bank1Balance));
        PutField(row, MoneyText(t.bank2Balance));
        row.pop_back();  // the comma after the last field
        out << row << kRowEnd;
    }
}

}  // namespace tallybook
