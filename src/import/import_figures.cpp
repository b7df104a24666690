#include "import/import_figures.h"

#include <array>

#include "newyear/year_close.h"
#include "platform/file_toolkit.h"
#include "reconcile/payroll_check_file.h"
#include "register/transaction_file.h"

namespace tallybook {

namespace {

// A check the reconciliation asks about: of the account, not cleared, not a deposit or a void.
bool OpenCheck(const TransactionRecord& t, int bank) {
    return t.bankNumber == bank && t.cleared != 'Y' && t.checkNumber != 0 && !IsVoidedCheck(t);
}

struct PayrollCheck {
    int month = 0;
    int day = 0;
    Money amount = 0;
    int checkNumber = 0;
};

PayrollCheck ReadPayroll(const RecordFile& file, long n) {
    std::array<unsigned char, kPayrollRecordLength> bytes{};
    ReadRecord(file, n, bytes.data());
    return {GetByte(bytes, payck::kMonth), GetByte(bytes, payck::kDay), GetDouble(bytes, payck::kAmount),
            GetInt16(bytes, payck::kCheckNumber)};
}

void ClosedYearChecks(const std::string& folder, ReconciliationRun& run) {
    RecordFile file = OpenRecordFileReadOnly(folder + "/TRANSACT", kTransactionRecordLength);
    const long count = RecordsInUse(file);
    TransactionBytes bytes{};
    TransactionRecord t;
    for (long n = 1; n <= count; ++n) {
        ReadRecord(file, n, bytes.data());
        DecodeTransactionInto(bytes, t);
        if (OpenCheck(t, run.accountNumber)) run.checksNotCashed += t.amount;
    }
}

void RegisterFigures(const std::string& path, ReconciliationRun& run) {
    if (!IsRegularFile(path)) {
        run.stopRecord = 1;
        return;
    }
    RecordFile file = OpenRecordFileReadOnly(path, kTransactionRecordLength);
    const long count = RecordsInUse(file);
    TransactionBytes bytes{};
    TransactionRecord t;
    long n = 1;
    for (; n <= count; ++n) {
        ReadRecord(file, n, bytes.data());
        DecodeTransactionInto(bytes, t);
        if (t.bankNumber != run.accountNumber) continue;
        if (LiesAfterStatementDate(run, t.month, t.day)) break;
        run.balanceOnStatementDate = run.accountNumber == 1 ? t.bank1Balance : t.bank2Balance;
        if (OpenCheck(t, run.accountNumber)) run.checksNotCashed += t.amount;
    }
    run.stopRecord = n;
    for (; n <= count; ++n) {
        ReadRecord(file, n, bytes.data());
        DecodeTransactionInto(bytes, t);
        if (t.bankNumber != run.accountNumber) continue;
        if (t.checkNumber == 0) run.depositsAfter += t.amount;
        if (t.checkNumber > 0) run.checksAfter += t.amount;
    }
}

void PayrollFigures(const std::string& dataDir, ReconciliationRun& run) {
    for (int year : ClosedYears(dataDir)) {
        const std::string path = YearFolder(dataDir, year) + "/Payck";
        if (!IsRegularFile(path)) continue;
        RecordFile file = OpenRecordFileReadOnly(path, kPayrollRecordLength);
        const long count = static_cast<long>(WholeRecordCount(file));
        for (long n = 1; n <= count; ++n) {
            const PayrollCheck c = ReadPayroll(file, n);
            if (c.checkNumber >= 1) run.payrollNotCashed += c.amount;
        }
    }
    const std::string path = dataDir + "/Payck";
    if (!IsRegularFile(path)) return;
    RecordFile file = OpenRecordFileReadOnly(path, kPayrollRecordLength);
    const long count = static_cast<long>(WholeRecordCount(file));
    long n = 1;
    for (; n <= count; ++n) {
        const PayrollCheck c = ReadPayroll(file, n);
        if (LiesAfterStatementDate(run, c.month, c.day)) break;
        if (c.checkNumber >= 1) run.payrollNotCashed += c.amount;
    }
    for (; n <= count; ++n) run.payrollAfter += ReadPayroll(file, n).amount;
}

}  // namespace

ReconciliationRun FiguresAfterImport(const FiguresRequest& request) {
    ReconciliationRun run;
    run.statementMonth = request.statementMonth;
    run.statementDay = request.statementDay;
    run.statementBalance = request.statementBalance;
    run.accountNumber = request.bank;
    for (int year : ClosedYears(request.dataDir)) ClosedYearChecks(YearFolder(request.dataDir, year), run);
    RegisterFigures(request.dataDir + "/TRANSACT", run);
    if (request.payroll) PayrollFigures(request.dataDir, run);
    return run;
}

}  // namespace tallybook
