#include "reconcile/payroll_check_file.h"

namespace tallybook {

void OpenPayrollChecks(Program& p) {
    At(p, ErrorLocation::OpenPayrollChecks);
    RecordFile& file = p.platform.files.payck;
    OpenDataFile(p.platform, file, "Payck", kPayrollRecordLength);
    p.payroll.payrollCount = static_cast<long>(WholeRecordCount(file));
}

void ReadPayrollCheck(Program& p, long n) {
    if (n < 1) return;
    At(p, ErrorLocation::ReadPayrollCheck);
    PayrollCheckRecord& check = p.payroll.current;
    ReadRecord(p.platform.files.payck, n, check.bytes.data());
    check.month = GetByte(check.bytes, kPayrollMonth);
    check.day = GetByte(check.bytes, kPayrollDay);
    check.amount = GetDouble(check.bytes, kPayrollAmount);
    check.checkNumber = GetInt16(check.bytes, kPayrollCheckNumber);
}

void MarkPayrollCheckCleared(Program& p, long n) {
    At(p, ErrorLocation::MarkPayrollCheckCleared);
    PayrollCheckRecord& check = p.payroll.current;
    check.checkNumber = -check.checkNumber;
    PutInt16(check.bytes, kPayrollCheckNumber, check.checkNumber);
    WriteRecord(p.platform.files.payck, n, check.bytes.data());
}

}  // namespace tallybook
