/*
 * Works out the reconciliation's figures straight from the record files, decoding only the fields
 * the run's rule functions read. FiguresAfterImport fills a ReconciliationRun with the statement's
 * date, balance and account. It then adds the open checks of each closed year's register, walks
 * the current register for the balance on the statement date, its open checks and the entries
 * after the date, and, when asked, walks the payroll files. Every walk adds into that one run. In
 * RegisterFigures the first walk finds the record the second walk starts from, so the two must run
 * in that order.
 */
#include "import/import_figures.h"

#include <array>

#include "books/data_folder.h"
#include "books/entry_rules.h"
#include "import/record_walk.h"
#include "platform/mbf.h"
#include "platform/file_toolkit.h"
#include "reconcile/payroll_check_file.h"
#include "register/transaction_file.h"

namespace tallybook {

namespace {

struct PayrollCheck {
    int month = 0;
    int day = 0;
    Money amount = 0;
    int checkNumber = 0;
};

// Decodes just the four fields the payroll sums use, at the offsets payck gives.
PayrollCheck ReadPayroll(RecordBytesView bytes) {
    return {GetByte(bytes, payck::kMonth), GetByte(bytes, payck::kDay), GetDouble(bytes, payck::kAmount),
            GetInt16(bytes, payck::kCheckNumber)};
}

// The walks decode only the fields the reconciliation's rules look at, and only of the account's
// records, straight from the record's bytes; the amount (an MBF number, the one costly field)
// only where a sum takes it: the same figures as menu B's walks, which decode every record whole.
void ReadBankFields(RecordBytesView bytes, TransactionRecord& t) {
    const unsigned char* const r = bytes.data();
    t.month = r[transact::kMonth.offset];
    t.day = r[transact::kDay.offset];
    // Two bytes, low byte first, read as a signed 16-bit number: bytes 0x34 0x12 give 4660, and
    // 0xFF 0xFF give -1.
    t.checkNumber = static_cast<std::int16_t>(
        static_cast<std::uint16_t>(r[transact::kCheckNumber.offset] | r[transact::kCheckNumber.offset + 1] << 8));
    t.cleared = static_cast<char>(r[transact::kCleared.offset]);
    t.bankNumber = r[transact::kBankNumber.offset];
}

// Converts the MBF amount only when a sum needs it, so a record that adds to nothing never pays
// for the conversion.
Money AmountOf(RecordBytesView bytes) { return MbfToDouble(bytes.data() + transact::kAmount.offset); }

// A closed year has no statement-date cut, so every record of the account in its register is put
// to AskedAbout.
void ClosedYearChecks(const std::string& folder, ReconciliationRun& run) {
    RecordFile file = OpenRecordFileReadOnly(folder + "/TRANSACT", kTransactionRecordLength);
    TransactionRecord t;
    ForEachRecord(file, 1, RecordsInUse(file), [&](std::int64_t, RecordBytesView bytes) {
        // The bank byte is tested before anything is decoded, so another account's record costs
        // one byte read.
        if (bytes[transact::kBankNumber.offset] != run.accountNumber) return true;
        // `t` is reused from record to record; ReadBankFields rewrites only the date, check
        // number, cleared and bank fields.
        ReadBankFields(bytes, t);
        if (AskedAbout(run, t)) run.checksNotCashed += AmountOf(bytes);
        return true;
    });
}

void RegisterFigures(const std::string& path, ReconciliationRun& run) {
    if (!IsRegularFile(path)) {
        // With no register, the second walk starts at record 1 and balanceOnStatementDate is never
        // set here.
        run.stopRecord = 1;
        return;
    }
    RecordFile file = OpenRecordFileReadOnly(path, kTransactionRecordLength);
    const std::int64_t count = RecordsInUse(file);
    TransactionRecord t;
    // The last record of the account on or before the statement date gives the balance; its
    // balances are kept until the walk passes it.
    TransactionBytes last{};
    // The span from the bank 1 balance to the end of the bank 2 balance is copied into `last` at
    // the same offsets, so GetDouble reads it with the same field descriptors.
    constexpr std::size_t kBalances = transact::kBank1Balance.offset;
    constexpr std::size_t kBalancesEnd = transact::kBank2Balance.offset + transact::kBank2Balance.width;
    bool seen = false;
    // Stays one past the last record when no record of the account lies after the statement date.
    long stop = static_cast<long>(count) + 1;
    ForEachRecord(file, 1, count, [&](std::int64_t n, RecordBytesView bytes) {
        if (bytes[transact::kBankNumber.offset] != run.accountNumber) return true;
        ReadBankFields(bytes, t);
        if (LiesAfterStatementDate(run, t.month, t.day)) {
            // The first record of the account dated after the statement date ends this walk;
            // returning false stops it there, and that record opens the second walk.
            stop = static_cast<long>(n);
            return false;
        }
        std::copy(bytes.begin() + kBalances, bytes.begin() + kBalancesEnd, last.begin() + kBalances);
        seen = true;
        if (AskedAbout(run, t)) run.checksNotCashed += AmountOf(bytes);
        return true;
    });
    // When no record of the account lies on or before the date, the balance on the statement date
    // is left as the run had it.
    if (seen) {
        t.bank1Balance = GetDouble(last, transact::kBank1Balance);
        t.bank2Balance = GetDouble(last, transact::kBank2Balance);
        run.balanceOnStatementDate = AccountBalanceAfter(run, t);
    }
    run.stopRecord = stop;
    // Every record of the account from `stop` on is decoded with its amount and handed to
    // AddAfterStatementDate.
    ForEachRecord(file, stop, count, [&](std::int64_t, RecordBytesView bytes) {
        if (bytes[transact::kBankNumber.offset] != run.accountNumber) return true;
        ReadBankFields(bytes, t);
        t.amount = AmountOf(bytes);
        AddAfterStatementDate(run, t);
        return true;
    });
}

// In the closed years every numbered payroll check counts as not cashed. In the current Payck only
// the records before the first one dated after the statement do.
void PayrollFigures(const std::string& dataDir, ReconciliationRun& run) {
    for (int year : ClosedYears(dataDir)) {
        const std::string path = YearFolder(dataDir, year) + "/Payck";
        if (!IsRegularFile(path)) continue;
        RecordFile file = OpenRecordFileReadOnly(path, kPayrollRecordLength);
        ForEachRecord(file, 1, WholeRecordCount(file), [&](std::int64_t, RecordBytesView bytes) {
            const PayrollCheck c = ReadPayroll(bytes);
            if (c.checkNumber >= 1) run.payrollNotCashed += c.amount;
            return true;
        });
    }
    const std::string path = dataDir + "/Payck";
    if (!IsRegularFile(path)) return;
    RecordFile file = OpenRecordFileReadOnly(path, kPayrollRecordLength);
    bool after = false;
    ForEachRecord(file, 1, WholeRecordCount(file), [&](std::int64_t, RecordBytesView bytes) {
        const PayrollCheck c = ReadPayroll(bytes);
        // Every record from the first one after the statement date counts, whatever its number.
        if (!after && LiesAfterStatementDate(run, c.month, c.day)) after = true;
        if (after) {
            run.payrollAfter += c.amount;
        } else if (c.checkNumber >= 1) {
            run.payrollNotCashed += c.amount;
        }
        return true;
    });
}

}  // namespace

ReconciliationRun FiguresAfterImport(const FiguresRequest& request) {
    ReconciliationRun run;
    run.statementMonth = request.statementMonth;
    run.statementDay = request.statementDay;
    run.statementBalance = request.statementBalance;
    run.accountNumber = request.bank;
    // Closed years, then the register, then payroll, each adding into the same run.
    for (int year : ClosedYears(request.dataDir)) ClosedYearChecks(YearFolder(request.dataDir, year), run);
    RegisterFigures(request.dataDir + "/TRANSACT", run);
    if (request.payroll) PayrollFigures(request.dataDir, run);
    return run;
}

}  // namespace tallybook
