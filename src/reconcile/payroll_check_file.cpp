/*
 * Reads and rewrites Payck records through the shared current check. ReadPayrollCheck decodes four
 * fields and keeps the raw bytes, and MarkPayrollCheckCleared alters those bytes and writes them
 * back.
 */
#include "reconcile/payroll_check_file.h"

namespace tallybook {

void OpenPayrollChecks(Program& p) {
    At(p, ErrorLocation::OpenPayrollChecks);
    RecordFile& file = p.platform.files.payck;
    OpenDataFile(p.platform, file, kPayrollTable.fileName, kPayrollTable);
    p.payroll.payrollCount = static_cast<long>(WholeRecordCount(file));
}

void ReadPayrollCheck(Program& p, long n) {
    // A record number of 0 or less reads nothing and leaves the current check as it was.
    if (n < 1) return;
    At(p, ErrorLocation::ReadPayrollCheck);
    PayrollCheckRecord& check = p.payroll.current;
    ReadRecord(p.platform.files.payck, n, check.bytes.data());
    check.month = GetByte(check.bytes, payck::kMonth);
    check.day = GetByte(check.bytes, payck::kDay);
    check.amount = GetDouble(check.bytes, payck::kAmount);
    check.checkNumber = GetInt16(check.bytes, payck::kCheckNumber);
}

void MarkPayrollCheckCleared(Program& p, long n) {
    At(p, ErrorLocation::MarkPayrollCheckCleared);
    PayrollCheckRecord& check = p.payroll.current;
    // The negated number goes into the bytes of the last read, so record n must be the one just
    // read or another record's bytes land on it.
    check.checkNumber = -check.checkNumber;
    PutInt16(check.bytes, payck::kCheckNumber, check.checkNumber);
    WriteRecord(p.platform.files.payck, n, check.bytes.data());
}

}  // namespace tallybook
