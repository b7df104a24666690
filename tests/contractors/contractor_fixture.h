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

// Three contractors whose stored totals are stale, as an earlier run left them.
inline std::string ThreeContractors() {
    return ContractorBytes("Ace Plumbing", "12 Main St", "Stow, OH 44224", "987-65-4320", 10) +
           ContractorBytes("Bob Electric", "88 Quarry Lane", "Hudson, OH 44236", "987-65-4321", 20) +
           ContractorBytes("Carla Painting", "PO Box 417", "Kent, OH 44240", "987-65-4322", 1234.56);
}

// Every kind of entry: checks, deposits and non-bank entries with contractors, entries without
// one, contractor numbers beyond the file (4) and beyond the register's range (101 and 255, read
// as none), a refund, a bank other than 1 and 2, and an empty last record that is not counted.
inline std::string Register() {
    const std::vector<RawEntry> entries = {
        {1, 3, "Pipe repair", 100.25, 1, 1, 101},
        {1, 4, "Deposit back", 50.50, 1, 1, 0},
        {1, 5, "Wiring, paid cash", 19.99, 2, 0, 0},
        {1, 6, "Panel upgrade", 1000.01, 2, 2, 7},
        {1, 7, "Office rent", 999, 0, 1, 102},
        {1, 8, "Unknown contractor", 77, 4, 1, 103},
        {1, 9, "Byte 101", 55, 101, 1, 104},
        {1, 10, "Byte 255", 66, 255, 2, 8},
        {1, 11, "Refund of overcharge", -0.75, 1, 1, 0},
        {1, 12, "Third bank check", 5, 2, 3, 1},
        {0, 0, "Empty last record", 1000, 1, 1, 0},
    };
    std::string bytes;
    for (const RawEntry& e : entries) bytes += TransactionBytes(e);
    return bytes;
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
