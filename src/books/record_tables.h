#pragma once
// The record files of the books, each described once: where every field lies in a record, how it
// is stored, and the name the change log (and the CSV export, where it has the column) gives it.
// A record's length is where its last field ends. The codecs read and write through these fields,
// and whoever opens one of the files hands its table to the record file, so the change log names
// the fields of every write without knowing the files.

#include <cstdint>
#include <span>

#include "platform/record_file.h"
#include "platform/record_layout.h"

namespace tallybook {

// Where the last of `fields` ends.
constexpr int EndOfFields(std::span<const RecordField> fields) {
    return fields.empty() ? 0 : fields.back().offset + fields.back().width;
}

// TRANSACT, the register: one transaction per record, with the running balances of banks 1 and
// 2 after it. The fields cover all 80 bytes.
namespace transact {
inline constexpr RecordField kMonth = Named("month", ByteAt(0), FieldReading::Number);
inline constexpr RecordField kDay = Named("day", ByteAt(1), FieldReading::Number);
inline constexpr RecordField kDescription = Named("description", TextAt(2, 25), FieldReading::Text);
inline constexpr RecordField kPayee = Named("payee", TextAt(27, 23), FieldReading::Text);
inline constexpr RecordField kAmount = Named("amount", DoubleAt(50), FieldReading::Amount);
inline constexpr RecordField kClassNumber = Named("class", ByteAt(58), FieldReading::Number);
inline constexpr RecordField kContractorNumber = Named("contractor", ByteAt(59), FieldReading::Number);
inline constexpr RecordField kCheckNumber = Named("check_number", Int16At(60), FieldReading::Number);
inline constexpr RecordField kCleared = Named("cleared", ByteAt(62), FieldReading::Character);
inline constexpr RecordField kBankNumber = Named("bank", ByteAt(63), FieldReading::Number);
inline constexpr RecordField kBank1Balance = Named("bank1_balance", DoubleAt(64), FieldReading::Amount);
inline constexpr RecordField kBank2Balance = Named("bank2_balance", DoubleAt(72), FieldReading::Amount);
inline constexpr RecordField kFields[] = {kMonth,       kDay,       kDescription, kPayee,
                                          kAmount,      kClassNumber, kContractorNumber, kCheckNumber,
                                          kCleared,     kBankNumber, kBank1Balance, kBank2Balance};
}  // namespace transact
inline constexpr RecordTable kTransactionTable{"TRANSACT", EndOfFields(transact::kFields), transact::kFields};

// CONTRACT: one contractor per record, numbered from 1. The fields cover all 118 bytes.
// Contractor numbers end at kMaxContractors: records beyond it are never read or written.
inline constexpr int kMaxContractors = 100;
namespace contract {
inline constexpr RecordField kContractorName = Named("name", TextAt(0, 30), FieldReading::Text);
inline constexpr RecordField kStreetAddress = Named("street", TextAt(30, 30), FieldReading::Text);
inline constexpr RecordField kCityStateZip = Named("city_state_zip", TextAt(60, 30), FieldReading::Text);
inline constexpr RecordField kTaxIdNumber = Named("tax_number", TextAt(90, 20), FieldReading::Text);
inline constexpr RecordField kYearTotal = Named("year_total", DoubleAt(110), FieldReading::Amount);
inline constexpr RecordField kFields[] = {kContractorName, kStreetAddress, kCityStateZip, kTaxIdNumber, kYearTotal};
}  // namespace contract
inline constexpr RecordTable kContractorTable{"CONTRACT", EndOfFields(contract::kFields), contract::kFields};

// CARLOG: one trip per record, the text filled with blanks to 60 characters and the miles as an
// MBF single. The fields cover all 64 bytes.
namespace carlog {
inline constexpr RecordField kDescription = Named("description", TextAt(0, 60), FieldReading::Text);
inline constexpr RecordField kMileage = Named("miles", SingleAt(60), FieldReading::Number);
inline constexpr RecordField kFields[] = {kDescription, kMileage};
}  // namespace carlog
inline constexpr RecordTable kCarLogTable{"CARLOG", EndOfFields(carlog::kFields), carlog::kFields};

// Payck, kept by a separate payroll program: this program reads the month, day, amount and check
// number of a record. The payroll program's own figures between these fields are carried through
// untouched; the change log shows them as bytes should they ever change.
namespace payck {
inline constexpr RecordField kMonth = Named("month", ByteAt(0), FieldReading::Number);
inline constexpr RecordField kDay = Named("day", ByteAt(1), FieldReading::Number);
inline constexpr RecordField kAmount = Named("amount", DoubleAt(56), FieldReading::Amount);
inline constexpr RecordField kCheckNumber = Named("check_number", Int16At(88), FieldReading::Number);
inline constexpr RecordField kFields[] = {kMonth, kDay, kAmount, kCheckNumber};
}  // namespace payck
inline constexpr RecordTable kPayrollTable{"Payck", EndOfFields(payck::kFields), payck::kFields};

// The record files of a data folder.
inline constexpr RecordTable kRecordTables[] = {kTransactionTable, kContractorTable, kCarLogTable, kPayrollTable};

inline constexpr int kTransactionRecordLength = kTransactionTable.recordLength;
inline constexpr int kContractorRecordLength = kContractorTable.recordLength;
inline constexpr int kCarLogRecordLength = kCarLogTable.recordLength;
inline constexpr int kPayrollRecordLength = kPayrollTable.recordLength;

static_assert(kTransactionRecordLength == 80 && kContractorRecordLength == 118 && kCarLogRecordLength == 64 &&
              kPayrollRecordLength == 90);
static_assert(FieldsFitRecord(kTransactionTable) && FieldsFitRecord(kContractorTable) &&
              FieldsFitRecord(kCarLogTable) && FieldsFitRecord(kPayrollTable));

// The records in use of a record file: its whole records, less one when the first byte of the
// last record is 0 (that record is marked empty and is the one the next entry reuses). Only the
// last record is looked at.
std::int64_t RecordsInUse(const RecordFile& file);

}  // namespace tallybook
