#include "export/csv_export.h"

#include <array>
#include <memory>
#include <string>

#include "export/export_books.h"
#include "register/transaction_file.h"

namespace tallybook {

namespace {

// The texts of the class, bank and contractor numbers a record can carry (a byte each), made once
// for the whole register.
struct NamedNumbers {
    std::array<std::string, 256> className;
    std::array<const char*, 256> classKind{};
    std::array<std::string, 256> bankName;
    std::array<std::string, 256> contractorName;
};

void NameNumbers(const ExportBooks& p, NamedNumbers& names) {
    for (int n = 0; n < 256; ++n) {
        const auto i = static_cast<std::size_t>(n);
        names.className[i] = ExportText(ClassName(p.tables, n));
        names.classKind[i] = ClassKindWord(ClassKind(p.tables, n));
        names.bankName[i] = ExportText(BankName(p.tables, n));
        names.contractorName[i] = ExportText(ContractorName(p.contractors, n));
    }
}

bool IsByte(int n) { return n >= 0 && n < 256; }

// The rows are made in a buffer and written a few pages at a time.
constexpr std::size_t kWriteBytes = 1 << 16;

}  // namespace

void WriteRegisterCsv(ExportBooks& p, int year, const CsvStyle& style, std::ostream& out) {
    out << kCsvHeader << kCsvRowEnd;
    auto names = std::make_unique<NamedNumbers>();
    NameNumbers(p, *names);
    std::string rows;
    rows.reserve(2 * kWriteBytes);
    std::string row;
    std::string text;
    auto textCell = [&](const std::string& bytes) {
        text.clear();
        AppendExportText(text, bytes);
        PutTextCell(row, text, style);
    };
    for (long n = 1; n <= p.recordCount; ++n) {
        ReadRegisterRecord(p, n);
        const TransactionRecord& t = p.current;
        row.clear();
        PutWholeNumberCell(row, n);
        AppendIsoDate(row, year, t.month, t.day);
        row.push_back(',');
        textCell(t.description);
        textCell(t.payee);
        PutMoneyCell(row, t.amount, style);
        PutWholeNumberCell(row, t.classNumber);
        if (IsByte(t.classNumber)) {
            PutTextCell(row, names->className[static_cast<std::size_t>(t.classNumber)], style);
            PutPlainCell(row, names->classKind[static_cast<std::size_t>(t.classNumber)]);
        } else {
            textCell(ClassName(p.tables, t.classNumber));
            PutPlainCell(row, ClassKindWord(ClassKind(p.tables, t.classNumber)));
        }
        PutWholeNumberCell(row, t.bankNumber);
        if (IsByte(t.bankNumber)) {
            PutTextCell(row, names->bankName[static_cast<std::size_t>(t.bankNumber)], style);
        } else {
            textCell(BankName(p.tables, t.bankNumber));
        }
        PutWholeNumberCell(row, t.checkNumber);
        textCell(std::string(1, t.cleared));
        PutWholeNumberCell(row, t.contractorNumber);
        if (IsByte(t.contractorNumber)) {
            PutTextCell(row, names->contractorName[static_cast<std::size_t>(t.contractorNumber)], style);
        } else {
            textCell(ContractorName(p.contractors, t.contractorNumber));
        }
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
        rows += row;
        if (rows.size() >= kWriteBytes) {
            out.write(rows.data(), static_cast<std::streamsize>(rows.size()));
            rows.clear();
        }
    }
    out.write(rows.data(), static_cast<std::streamsize>(rows.size()));
}

}  // namespace tallybook
