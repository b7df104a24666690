/*
 * Exports the contractors of CONTRACT as CSV, each row carrying the year total stored in CONTRACT
 * beside a total summed from the register. OpenContractorsForExport must run first: it opens
 * CONTRACT, counts its contractors and then opens the register for WriteContractorsCsv.
 * WriteContractorsCsv walks every register record once before it writes one row per counted
 * contractor.
 */
#include "export/contractors_export.h"

#include <algorithm>
#include <array>
#include <string>

#include "contractors/contractor_file.h"
#include "export/book_entries.h"
#include "export/export_books.h"
#include "register/transaction_file.h"

namespace tallybook {

void OpenContractorsForExport(ExportBooks& p, char drive) {
    p.reading = "cannot read CONTRACT in " + p.drives.a;
    RecordFile& contract = p.contract;
    CloseRecordFile(contract);
    // A missing CONTRACT leaves the count at 0, so the CSV is the header alone.
    p.contractors.contractorCount = 0;
    const std::string path = ResolveFileName(p.drives, kContractorTable.fileName);
    if (!FileIsMissing(path)) {
        contract = OpenRecordFileReadOnly(path, kContractorTable);
        // Records beyond kMaxContractors are never exported.
        p.contractors.contractorCount =
            static_cast<int>(std::min<std::int64_t>(WholeRecordCount(contract), kMaxContractors));
    }
    OpenRegisterForExport(p, drive);
}

void WriteContractorsCsv(ExportBooks& p, const CsvStyle& style, std::ostream& out) {
    // One register walk, one record at a time: the memory is the same for any register.
    std::array<Money, kMaxContractors + 1> totals{};
    for (long n = 1; n <= p.recordCount; ++n) {
        ReadRegisterRecord(p, n);
        const TransactionRecord& t = p.current;
        // Contractor numbers outside 1 to kMaxContractors, such as 0, add to no total.
        if (t.contractorNumber >= 1 && t.contractorNumber <= kMaxContractors) {
            totals[static_cast<std::size_t>(t.contractorNumber)] += ContractorPayment(t);
        }
    }
    out << kContractorsCsvHeader << kCsvRowEnd;
    std::string row;
    for (int i = 1; i <= p.contractors.contractorCount; ++i) {
        p.reading = "cannot read CONTRACT in " + p.drives.a;
        const ContractorRecord c = ReadContractor(p.contract, i);
        row.clear();
        PutWholeNumberCell(row, i);
        PutTextCell(row, ExportText(c.contractorName), style);
        PutTextCell(row, ExportText(c.streetAddress), style);
        PutTextCell(row, ExportText(c.cityStateZip), style);
        PutTextCell(row, ExportText(c.taxIdNumber), style);
        PutMoneyCell(row, c.yearTotal, style);
        // The register's sum for this contractor, written after the year total stored in CONTRACT.
        PutMoneyCell(row, totals[static_cast<std::size_t>(i)], style);
        EndRow(row);
        out << row;
    }
}

}  // namespace tallybook
