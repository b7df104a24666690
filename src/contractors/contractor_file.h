#pragma once
// The CONTRACT file: one 118-byte record per contractor, numbered from 1, no header. The set-up
// program writes the names, addresses and identification numbers; this program writes back only
// the year totals.

#include <string>

#include "books/record_tables.h"
#include "shell/program.h"

namespace tallybook {

inline constexpr int kContractorNameWidth = contract::kContractorName.width;
inline constexpr int kStreetAddressWidth = contract::kStreetAddress.width;
inline constexpr int kCityStateZipWidth = contract::kCityStateZip.width;
inline constexpr int kTaxIdNumberWidth = contract::kTaxIdNumber.width;
inline constexpr int kYearTotalOffset = contract::kYearTotal.offset;

// Text fields hold their bytes as stored, trailing blanks included.
struct ContractorRecord {
    std::string contractorName;
    std::string streetAddress;
    std::string cityStateZip;
    std::string taxIdNumber;
    Money yearTotal = 0;
};

ContractorRecord DecodeContractorRecord(const unsigned char bytes[kContractorRecordLength]);
// Every byte of the record is written: text fields are cut or filled with blanks to their widths.
// A total too large for MBF is an OVERFLOW error.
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
// The same from `file`, an open CONTRACT, into `names` for its contractorCount.
void ReadContractorNames(const RecordFile& file, ContractorNames& names);
// Record n of the open file, 1 <= n <= contractorCount; any other n is BAD RECORD NUMBER.
ContractorRecord ReadContractor(Program& p, int n);
// Record n of `file`, an open CONTRACT.
ContractorRecord ReadContractor(const RecordFile& file, int n);
// Stores `total` as record n's year total. The record's other 110 bytes are written back
// exactly as the file holds them, and so is the total itself when its value is unchanged.
void WriteContractorTotal(Program& p, int n, Money total);

}  // namespace tallybook
