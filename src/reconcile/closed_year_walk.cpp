/*
 * Walks each closed year's register and payroll files for checks still outstanding and asks about
 * each through CheckHasCleared. A yes is written back to that year's file before the next
 * question. Each walk opens its own record file, reads the records in number order and decodes
 * only what the question needs. It then rewrites the same bytes with only the cleared mark
 * changed. The error location is set again before every read and write, because the question in
 * between sets its own.
 */
#include "reconcile/closed_year_walk.h"

#include "reconcile/cleared_question.h"
#include "books/data_folder.h"
#include "books/entry_rules.h"
#include "reconcile/payroll_check_file.h"
#include "register/transaction_file.h"
#include "formats/number_format.h"

namespace tallybook {

namespace {

// A closed year's record file, open while its walk lasts. Closed when the walk ends, the error
// screen's restart included. Its cleared marks are backed up and logged as the data folder's own
// writes are (as 2023/TRANSACT).
RecordFile OpenClosedYearFile(Program& p, int year, const RecordTable& table) {
    At(p, ErrorLocation::ReconcileClosedYear);
    // The file lives in the year's folder on drive A, under the table's own file name.
    RecordFile file = OpenRecordFile(YearFolder(p.platform.drives.a, year) + "/" + std::string(table.fileName), table);
    // The closed year's file shares the data folder's safekeeping only once that has started.
    if (p.platform.safekeeping.started) file.safekeeping = &p.platform.safekeeping;
    return file;
}

// The trailing space keeps the year apart from the description that follows it, as in "2023 ".
std::string YearText(int year) { return std::to_string(year) + " "; }

void AskAboutChecks(Program& p, ReconciliationRun& run, int year) {
    RecordFile file = OpenClosedYearFile(p, year, kTransactionTable);
    const long count = RecordsInUse(file);
    TransactionBytes bytes{};
    // Records are numbered from 1, so the last one read is number count.
    for (long n = 1; n <= count; ++n) {
        At(p, ErrorLocation::ReconcileClosedYear);
        ReadRecord(file, n, bytes.data());
        TransactionRecord t = DecodeTransaction(bytes);
        // Passes over entries of the other account, entries already cleared, deposits and voided
        // checks.
        if (!AskedAbout(run, t)) continue;

        const std::string dated = PlainNumber(t.day) + MonthName(p.tables, t.month) + " " + YearText(year) +
                                  t.description + t.payee + FormatWithPicture(t.amount, Picture::Dollars12);
        // The screen line starts at the day; the paper line puts the check number in front of the
        // same text.
        if (CheckHasCleared(p, {dated, PlainNumber(t.checkNumber) + dated, t.amount}, CheckKind::Register,
                            run.checksNotCashed)) {
            // Only the cleared byte changes; every other byte goes back as stored.
            PutByte(bytes, transact::kCleared, 'Y');
            At(p, ErrorLocation::ReconcileClosedYear);
            WriteRecord(file, n, bytes.data());
        }
    }
}

void AskAboutPayroll(Program& p, ReconciliationRun& run, int year) {
    RecordFile file = OpenClosedYearFile(p, year, kPayrollTable);
    const long count = static_cast<long>(WholeRecordCount(file));
    std::array<unsigned char, kPayrollRecordLength> bytes{};
    for (long n = 1; n <= count; ++n) {
        At(p, ErrorLocation::ReconcileClosedYear);
        ReadRecord(file, n, bytes.data());
        const int checkNumber = GetInt16(bytes, payck::kCheckNumber);
        // Skips what IsOpenPayrollCheck rejects; a check cleared earlier has its number stored
        // negated.
        if (!IsOpenPayrollCheck(checkNumber)) continue;
        const int month = GetByte(bytes, payck::kMonth);
        const int day = GetByte(bytes, payck::kDay);
        const Money amount = GetDouble(bytes, payck::kAmount);

        // Unlike the register's line, the year here is the last part and has no trailing space.
        const std::string dated = PlainNumber(checkNumber) + PlainNumber(day) + MonthName(p.tables, month) + " " +
                                  std::to_string(year);
        if (CheckHasCleared(p,
                            {"Check Number " + dated + FormatWithPicture(amount, Picture::Dollars12),
                             "Payroll Check Number " + dated + FormatWithPicture(amount, Picture::Dollars11), amount},
                            CheckKind::Payroll, run.payrollNotCashed)) {
            // Check 1042 is stored as -1042; every other byte of the record goes back as it was
            // read.
            PutInt16(bytes, payck::kCheckNumber, -checkNumber);
            At(p, ErrorLocation::ReconcileClosedYear);
            WriteRecord(file, n, bytes.data());
        }
    }
}

}  // namespace

void WalkClosedYearChecks(Program& p, ReconciliationRun& run) {
    for (int year : ClosedYears(p.platform.drives.a)) AskAboutChecks(p, run, year);
}

void WalkClosedYearPayroll(Program& p, ReconciliationRun& run) {
    for (int year : ClosedYears(p.platform.drives.a)) {
        // A closed year without its own payroll file is passed over rather than opened.
        if (ClosedYearHolds(p.platform.drives.a, year, kPayrollTable.fileName)) AskAboutPayroll(p, run, year);
    }
}

}  // namespace tallybook
