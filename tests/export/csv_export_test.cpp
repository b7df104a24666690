// The register as CSV: the expected rows for the small business, and a generated register read
// back with a plain RFC 4180 reader and compared field by field with the records it was made of.

#include <gtest/gtest.h>

#include <cstdlib>

#include "export/export_fixture.h"

namespace tallybook {
namespace {

using namespace test;

TEST(CsvExport, SmallBusinessRowsAreAsExpected) {
    TempDir dir;
    WriteSmallBusiness(dir.path);
    WriteBytes(dir.path / "TRANSACT", SmallRegisterBytes());
    ExportRun run = RunExport({"csv", "--data", dir.path.string(), "--year", "2024"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(MatchesExpected(run.out, "export/expected/small.csv"));
}

// What a text field of the generated register reads as: code page 437 byte 0x82 is é, and the
// blanks that pad the field are not part of it.
std::string Utf8Of(std::string text) {
    for (std::size_t at; (at = text.find('\x82')) != std::string::npos;) text.replace(at, 1, "\xC3\xA9");
    return text;
}

std::string TwoDigit(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

TEST(CsvExport, GeneratedRegisterReadsBackFieldByField) {
    TempDir dir;
    WriteSmallBusiness(dir.path);
    const GeneratedRegister g = GenerateRegister(400, 11);
    WriteBytes(dir.path / "TRANSACT", RegisterBytes(g.records));
    ExportRun run = RunExport({"csv", "--data", dir.path.string(), "--year", "2023"});
    ASSERT_EQ(run.status, 0) << run.err;

    const std::vector<std::vector<std::string>> rows = ReadCsv(run.out);
    ASSERT_EQ(rows.size(), g.records.size() + 1);
    const std::vector<std::string> header = {
        "record", "date", "description", "payee", "amount", "class", "class_name", "class_kind",
        "bank", "bank_name", "check_number", "cleared", "contractor", "contractor_name",
        "bank1_balance", "bank2_balance"};
    EXPECT_EQ(rows[0], header);

    const char* const classNames[] = {"", "Sales", "Supplies: paper; ink", "Rent", "Owner draw", "Odd kind"};
    const char* const classKinds[] = {"", "revenue", "expense", "expense", "neither", ""};
    const char* const bankNames[] = {"", "First National", "Savings Bank", "Petty Cash Box"};
    const char* const contractorNames[] = {"", "Ace Plumbing, Inc.", "Bob Electric", ""};
    for (std::size_t i = 0; i < g.records.size(); ++i) {
        const TransactionRecord& t = g.records[i];
        const std::vector<std::string>& row = rows[i + 1];
        ASSERT_EQ(row.size(), header.size()) << "record " << i + 1;
        const int c = t.classNumber <= 5 ? t.classNumber : 0;  // class 9 has no name or kind
        const std::vector<std::string> expected = {
            std::to_string(i + 1),
            "2023-" + TwoDigit(t.month) + "-" + TwoDigit(t.day),
            Utf8Of(t.description),
            t.payee,
            "",  // amount: compared as a number below
            std::to_string(t.classNumber),
            classNames[c],
            classKinds[c],
            std::to_string(t.bankNumber),
            bankNames[t.bankNumber],
            std::to_string(t.checkNumber),
            std::string(1, t.cleared),
            std::to_string(t.contractorNumber),
            contractorNames[t.contractorNumber],
            "",
            "",
        };
        for (std::size_t f = 0; f < header.size(); ++f) {
            if (f == 4 || f == 14 || f == 15) continue;
            EXPECT_EQ(row[f], expected[f]) << "record " << i + 1 << " " << header[f];
        }
        // Every amount reads back as the very double the register holds.
        EXPECT_EQ(std::strtod(row[4].c_str(), nullptr), t.amount) << "record " << i + 1 << " " << row[4];
        EXPECT_EQ(std::strtod(row[14].c_str(), nullptr), t.bank1Balance) << "record " << i + 1 << " " << row[14];
        EXPECT_EQ(std::strtod(row[15].c_str(), nullptr), t.bank2Balance) << "record " << i + 1 << " " << row[15];
    }
}

}  // namespace
}  // namespace tallybook
