#include "export/csv_export.h"

#include <array>
#include <memory>
#include <string>

#include "export/export_books.h"
#include "export/export_writer.h"
#include "register/transaction_file.h"

namespace tallybook {

namespace {

// The cells of the numbers a record can carry (a byte each), with the texts that go with them,
// made once for the whole register: "NUMBER,NAME,KIND," of a class, "NUMBER,NAME," of a bank and
// of a contractor, "MARK," of the cleared mark.
struct NumberCells {
    std::array<std::string, 256> classCells;
    std::array<std::string, 256> bankCells;
    std::array<std::string, 256> contractorCells;
    std::array<std::string, 256> clearedCells;
};

std::string ClassCells(const ExportBooks& p, int n, const CsvStyle& style) {
    std::string cells;
    PutWholeNumberCell(cells, n);
    PutTextCell(cells, ExportText(ClassName(p.tables, n)), style);
    PutPlainCell(cells, ClassKindWord(ClassKind(p.tables, n)));
    return cells;
}

std::string BankCells(const ExportBooks& p, int n, const CsvStyle& style) {
    std::string cells;
    PutWholeNumberCell(cells, n);
    PutTextCell(cells, ExportText(BankName(p.tables, n)), style);
    return cells;
}

std::string ContractorCells(const ExportBooks& p, int n, const CsvStyle& style) {
    std::string cells;
    PutWholeNumberCell(cells, n);
    PutTextCell(cells, ExportText(ContractorName(p.contractors, n)), style);
    return cells;
}

void MakeNumberCells(const ExportBooks& p, const CsvStyle& style, NumberCells& cells) {
    for (int n = 0; n < 256; ++n) {
        const auto i = static_cast<std::size_t>(n);
        cells.classCells[i] = ClassCells(p, n, style);
        cells.bankCells[i] = BankCells(p, n, style);
        cells.contractorCells[i] = ContractorCells(p, n, style);
        PutTextCell(cells.clearedCells[i], ExportText(std::string(1, static_cast<char>(n))), style);
    }
}

// The cells of number n: made beforehand for a byte, else now.
template <typename MakeCells>
void PutNumberCells(ExportWriter& out, const std::array<std::string, 256>& made, int n, MakeCells make) {
    if (n >= 0 && n < 256) {
        out.Put(made[static_cast<std::size_t>(n)]);
    } else {
        out.Put(make(n));
    }
}

}  // namespace

void WriteRegisterCsv(ExportBooks& p, int year, const CsvStyle& style, std::ostream& out) {
    out << kCsvHeader << kCsvRowEnd;
    auto cells = std::make_unique<NumberCells>();
    MakeNumberCells(p, style, *cells);
    ExportWriter row(out);
    const TransactionBytes& bytes = p.currentBytes;
    const TransactionRecord& t = p.current;
    for (long n = 1; n <= p.recordCount; ++n) {
        ReadRegisterFigures(p, n);
        PutWholeNumberCell(row, n);
        row.PutIsoDate(year, t.month, t.day);
        row.Put(',');
        PutTextCell(row, RegisterText(bytes, transact::kDescription), style);
        PutTextCell(row, RegisterText(bytes, transact::kPayee), style);
        PutMoneyCell(row, t.amount, style);
        PutNumberCells(row, cells->classCells, t.classNumber, [&](int c) { return ClassCells(p, c, style); });
        PutNumberCells(row, cells->bankCells, t.bankNumber, [&](int b) { return BankCells(p, b, style); });
        PutWholeNumberCell(row, t.checkNumber);
        row.Put(cells->clearedCells[static_cast<unsigned char>(t.cleared)]);
        PutNumberCells(row, cells->contractorCells, t.contractorNumber,
                       [&](int c) { return ContractorCells(p, c, style); });
        PutMoneyCell(row, t.bank1Balance, style);
        PutMoneyCell(row, t.bank2Balance, style);
        // What the record changed its bank's balance by: a deposit adds, a check takes away;
        // a non-bank entry and a void change none.
        if (MovesBank(t)) {
            PutMoneyCell(row, BankMovement(t), style, true);
        } else {
            row.Put(kCsvRowEnd);
        }
    }
    row.Flush();
}

}  // namespace tallybook
