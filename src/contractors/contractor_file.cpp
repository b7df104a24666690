#include "contractors/contractor_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/mbf.h"
#include "platform/program_error.h"
#include "platform/record_layout.h"

namespace tallybook {

namespace {

constexpr int kStreetOffset = 30;
constexpr int kCityOffset = 60;
constexpr int kTaxIdOffset = 90;

using RecordBytes = std::array<unsigned char, kContractorRecordLength>;

std::string TextAt(const unsigned char* bytes, int offset, int width) {
    return std::string(reinterpret_cast<const char*>(bytes) + offset,
                       static_cast<std::size_t>(width));
}

void PutText(unsigned char* bytes, int offset, int width, const std::string& text) {
    std::memset(bytes + offset, ' ', static_cast<std::size_t>(width));
    std::memcpy(bytes + offset, text.data(), std::min(text.size(), static_cast<std::size_t>(width)));
}

void CheckContractorNumber(const Program& p, int n) {
    if (n < 1 || n > p.contractors.contractorCount) throw ProgramError{errc::BadRecordNumber};
}

}  // namespace

ContractorRecord DecodeContractorRecord(const unsigned char bytes[kContractorRecordLength]) {
    ContractorRecord c;
    c.contractorName = TextAt(bytes, 0, kContractorNameWidth);
    c.streetAddress = TextAt(bytes, kStreetOffset, kStreetAddressWidth);
    c.cityStateZip = TextAt(bytes, kCityOffset, kCityStateZipWidth);
    c.taxIdNumber = TextAt(bytes, kTaxIdOffset, kTaxIdNumberWidth);
    c.yearTotal = MbfToDouble(bytes + kYearTotalOffset);
    return c;
}

void EncodeContractorRecord(const ContractorRecord& c,
                            unsigned char bytes[kContractorRecordLength]) {
    PutText(bytes, 0, kContractorNameWidth, c.contractorName);
    PutText(bytes, kStreetOffset, kStreetAddressWidth, c.streetAddress);
    PutText(bytes, kCityOffset, kCityStateZipWidth, c.cityStateZip);
    PutText(bytes, kTaxIdOffset, kTaxIdNumberWidth, c.taxIdNumber);
    DoubleToMbf(c.yearTotal, bytes + kYearTotalOffset);
}

void OpenContractorFile(Program& p) {
    RecordFile& file = p.platform.files.contract;
    // Opening twice would meet our own lock on the file.
    CloseRecordFile(file);
    file = OpenRecordFile(ResolveFileName(p.platform.drives, "CONTRACT"),
                          kContractorRecordLength);
    p.contractors.contractorCount =
        static_cast<int>(std::min<std::int64_t>(WholeRecordCount(file), kMaxContractors));
}

void LoadContractorNames(Program& p) {
    ContractorNames& table = p.contractors;
    std::fill(table.names.begin(), table.names.end(), std::string());
    RecordBytes bytes;
    for (int i = 1; i <= table.contractorCount; ++i) {
        ReadRecord(p.platform.files.contract, i, bytes.data());
        table.names[i] = TextAt(bytes.data(), 0, kContractorNameWidth);
    }
}

ContractorRecord ReadContractor(Program& p, int n) {
    CheckContractorNumber(p, n);
    RecordBytes bytes;
    ReadRecord(p.platform.files.contract, n, bytes.data());
    return DecodeContractorRecord(bytes.data());
}

void WriteContractorTotal(Program& p, int n, Money total) {
    CheckContractorNumber(p, n);
    // The record is read again rather than rebuilt from its decoded fields, so the text bytes go
    // back exactly as the set-up program wrote them.
    RecordBytes bytes;
    const RecordFile& file = p.platform.files.contract;
    ReadRecord(file, n, bytes.data());
    // A total equal to the stored one keeps its stored bytes, extra precision included.
    PutDouble(bytes, DoubleAt(kYearTotalOffset), total);
    WriteRecord(file, n, bytes.data());
}

}  // namespace tallybook
