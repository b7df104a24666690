#pragma once
// The CONTRACT file: one 118-byte record per contractor, numbered from 1, no header. The set-up
// program writes the names, addresses and identification numbers; this program writes back only
// the year totals.

#include <string>

#include "register/transaction_record.h"
#include "shell/program.h"

namespace tallybook {

inline constexpr int kContractorRecordLength = 118;
inline constexpr int kContractorNameWidth = 30;
inline constexpr int kStreetAddressWidth = 30;
inline constexpr int kCityStateZipWidth = 30;
inline constexpr int kTaxIdNumberWidth = 20;
inline constexpr int kYearTotalOffset = 110;  // 8-byte MBF double

// Text fields hold their bytes as stored, trailing blanks included.
struct ContractorRecord {
    std::string contractorName;
    std::string streetAddress;
    std::string cityStateZip;
    std::string taxIdNumber;
    Money yearTotal = 0;
};

ContractorRecord DecodeContractorRecord(const unsigned char bytes[kContractorRecordLength]);
// Text fields are cut or filled with blanks to their widths. A total too large for MBF is an
// OVERFLOW error.
void EncodeContractorRecord(const ContractorRecord& record,
                            unsigned char bytes[kContractorRecordLength]);

// Opens CONTRACT on drive A into the open files (created empty when missing; a contract file
// already open is closed first) and sets contractorCount to its whole records, at most 100:
// contractor numbers end at 100, so records beyond it are never read or written and stay in
// the file as they are.
void OpenContractorFile(Program& p);
// Fills ContractorNames from the open file: entry i is record i's name (30 characters as
// stored) for i up to contractorCount; every other entry is empty.
void LoadContractorNames(Program& p);
// Record n of the open file, 1 <= n <= contractorCount; any other n is BAD RECORD NUMBER.
ContractorRecord ReadContractor(Program& p, int n);
// Stores `total` as record n's year total. The record's other 110 bytes are written back
// exactly as the file holds them.
void WriteContractorTotal(Program& p, int n, Money total);

}  // namespace tallybook
