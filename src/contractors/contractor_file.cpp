#include "contractors/contractor_file.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/program_error.h"
#include "platform/record_layout.h"

namespace tallybook {

namespace {

using RecordBytes = std::array<unsigned char, kContractorRecordLength>;
using ConstRecord = std::span<const unsigned char, kContractorRecordLength>;
using Record = std::span<unsigned char, kContractorRecordLength>;

void CheckContractorNumber(const Program& p, int n) {
    if (n < 1 || n > p.contractors.contractorCount) throw ProgramError{errc::BadRecordNumber};
}

}  // namespace

ContractorRecord DecodeContractorRecord(const unsigned char bytes[kContractorRecordLength]) {
    using namespace contract;
    const ConstRecord b(bytes, kContractorRecordLength);
    ContractorRecord c;
    c.contractorName = GetText(b, kContractorName);
    c.streetAddress = GetText(b, kStreetAddress);
    c.cityStateZip = GetText(b, kCityStateZip);
    c.taxIdNumber = GetText(b, kTaxIdNumber);
    c.yearTotal = GetDouble(b, kYearTotal);
    return c;
}

void EncodeContractorRecord(const ContractorRecord& c,
                            unsigned char bytes[kContractorRecordLength]) {
    using namespace contract;
    const Record b(bytes, kContractorRecordLength);
    std::fill(b.begin(), b.end(), 0);  // a fresh record: no stored total to keep
    PutText(b, kContractorName, c.contractorName);
    PutText(b, kStreetAddress, c.streetAddress);
    PutText(b, kCityStateZip, c.cityStateZip);
    PutText(b, kTaxIdNumber, c.taxIdNumber);
    PutDouble(b, kYearTotal, c.yearTotal);
}

void OpenContractorFile(Program& p) {
    RecordFile& file = p.platform.files.contract;
    OpenDataFile(p.platform, file, kContractorTable.fileName, kContractorTable);
    p.contractors.contractorCount =
        static_cast<int>(std::min<std::int64_t>(WholeRecordCount(file), kMaxContractors));
}

void LoadContractorNames(Program& p) { ReadContractorNames(p.platform.files.contract, p.contractors); }

void ReadContractorNames(const RecordFile& file, ContractorNames& table) {
    std::fill(table.names.begin(), table.names.end(), std::string());
    RecordBytes bytes;
    for (int i = 1; i <= table.contractorCount; ++i) {
        ReadRecord(file, i, bytes.data());
        table.names[i] = GetText(bytes, contract::kContractorName);
    }
}

ContractorRecord ReadContractor(Program& p, int n) {
    CheckContractorNumber(p, n);
    return ReadContractor(p.platform.files.contract, n);
}

ContractorRecord ReadContractor(const RecordFile& file, int n) {
    RecordBytes bytes;
    ReadRecord(file, n, bytes.data());
    return DecodeContractorRecord(bytes.data());
}

void WriteContractorTotal(Program& p, int n, Money total) {
    CheckContractorNumber(p, n);
    // The record is read again rather than rebuilt from its decoded fields, so the text bytes go
    // back exactly as the set-up program wrote them.
    RecordBytes bytes;
    const RecordFile& file = p.platform.files.contract;
    // A read-only folder shows the totals without storing them.
    if (file.writeProtected) return;
    ReadRecord(file, n, bytes.data());
    // A total equal to the stored one keeps its stored bytes, extra precision included.
    PutDouble(bytes, contract::kYearTotal, total);
    WriteRecord(file, n, bytes.data());
}

}  // namespace tallybook
