#pragma once
// Contractor files, register records and company lines laid down byte by byte, as the set-up
// program and earlier runs write them, for the contractor tests.

#include <cstdint>
#include <string>

#include "contractors/contractor_file.h"
#include "platform/mbf.h"
#include "support/harness.h"

namespace tallybook::test {

inline std::string Field(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

inline std::string MbfBytes(double value) {
    unsigned char mbf[8];
    DoubleToMbf(value, mbf);
    return std::string(reinterpret_cast<const char*>(mbf), 8);
}

// One 118-byte CONTRACT record.
inline std::string ContractorBytes(const std::string& name, const std::string& street,
                                   const std::string& city, const std::string& taxId, double total) {
    return Field(name, 30) + Field(street, 30) + Field(city, 30) + Field(taxId, 20) + MbfBytes(total);
}

// One 80-byte TRANSACT record. The contractor byte is stored as given, so bytes above 100 can be
// laid down too.
struct RawEntry {
    int month = 1;
    int day = 1;
    const char* description = "";
    double amount = 0;
    int contractorByte = 0;
    int bankNumber = 1;
    int checkNumber = 0;  // 0 deposit
};

inline std::string TransactionBytes(const RawEntry& e) {
    std::string b;
    b += static_cast<char>(e.month);
    b += static_cast<char>(e.day);
    b += Field(e.description, 25);
    b += Field("Payee", 23);
    b += MbfBytes(e.amount);
    b += static_cast<char>(1);  // class
    b += static_cast<char>(e.contractorByte);
    const auto check = static_cast<std::uint16_t>(static_cast<std::int16_t>(e.checkNumber));
    b += static_cast<char>(check & 0xFF);
    b += static_cast<char>(check >> 8);
    b += 'N';
    b += static_cast<char>(e.bankNumber);
    b += MbfBytes(0) + MbfBytes(0);  // running balances, not used by the totals
    return b;
}

// The five company lines, one per line, each between double quotes so blanks are kept.
inline void WriteCompany(const TestProgram& t, const std::string& line4,
                         const std::string& line1 = "Greenleaf Lawn & Garden") {
    t.writeFile("company", "\"" + line1 + "\"\r\n\"418 Orchard Road\"\r\n\"Millbrook, OH 44310\"\r\n\"" +
                               line4 + "\"\r\n\"(330) 555-0148\"\r\n");
}

// The company lines and three contractors, the contractor names loaded as start-up loads them.
inline void LayDownBusiness(TestProgram& t, const std::string& payerRow = "34-1876520") {
    WriteCompany(t, payerRow);
    t.writeFile("CONTRACT",
                ContractorBytes("Ramirez Tree Service", "1207 Elm Street", "Millbrook, OH 44310", "987-65-4320", 4250) +
                ContractorBytes("Dan Kowalski Masonry", "88 Quarry Lane", "Stow, OH 44224", "987-65-4321", 1875.5) +
                ContractorBytes("Bright Spark Electric", "2250 Route 8", "Cuyahoga Falls, OH 44223", "12-3456789", 0));
    OpenContractorFile(t.p);
    LoadContractorNames(t.p);
    CloseAllFiles(t.p.platform);
}

}  // namespace tallybook::test
