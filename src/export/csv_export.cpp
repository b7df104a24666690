#include "export/csv_export.h"

#include <string>

#include "export/export_books.h"
#include "register/transaction_file.h"

namespace tallybook {

void WriteRegisterCsv(ExportBooks& p, int year, const CsvStyle& style, std::ostream& out) {
    out << kCsvHeader << kCsvRowEnd;
    std::string row;
    for (long n = 1; n <= p.recordCount; ++n) {
        ReadRegisterRecord(p, n);
        const TransactionRecord& t = p.current;
        row.clear();
        PutWholeNumberCell(row, n);
        PutPlainCell(row, IsoDate(year, t.month, t.day));
        PutTextCell(row, ExportText(t.description), style);
        PutTextCell(row, ExportText(t.payee), style);
        PutMoneyCell(row, t.amount, style);
        PutWholeNumberCell(row, t.classNumber);
        PutTextCell(row, ExportText(ClassName(p.tables, t.classNumber)), style);
        PutPlainCell(row, ClassKindWord(ClassKind(p.tables, t.classNumber)));
        PutWholeNumberCell(row, t.bankNumber);
        PutTextCell(row, ExportText(BankName(p.tables, t.bankNumber)), style);
        PutWholeNumberCell(row, t.checkNumber);
        PutTextCell(row, ExportText(std::string(1, t.cleared)), style);
        PutWholeNumberCell(row, t.contractorNumber);
        PutTextCell(row, ExportText(ContractorName(p.contractors, t.contractorNumber)), style);
        PutMoneyCell(row, t.bank1Balance, style);
        PutMoneyCell(row, t.bank2Balance, style);
        // What the record changed its bank's balance by: a deposit adds, a check takes away;
        // a non-bank entry and a void change none.
        if (MovesBank(t)) {
            PutMoneyCell(row, BankMovement(t), style);
        } else {
            PutPlainCell(row, "");
        }
        EndRow(row);
        out << row;
    }
}

}  // namespace tallybook
