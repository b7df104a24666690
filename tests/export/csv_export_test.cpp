// The register as CSV: the expected rows for the small business in whole cents and exact, a
// generated register read back with a plain RFC 4180 reader and compared field by field with
// the records it was made of, and the guard against texts a spreadsheet would run.

#include <gtest/gtest.h>

#include <cstdlib>

#include "export/export_fixture.h"
#include "formats/number_format.h"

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
    ExportRun exact = RunExport({"csv", "--exact", "--data", dir.path.string(), "--year", "2024"});
    ASSERT_EQ(exact.status, 0) << exact.err;
    EXPECT_TRUE(MatchesExpected(exact.out, "export/expected/small-exact.csv"));
}

// What a text field of the generated register reads as: code page 437 byte 0x82 is é, and the
// blanks that pad the field are not part of it.
std::string Utf8Of(std::string text) {
    for (std::size_t at; (at = text.find('\x82')) != std::string::npos;) text.replace(at, 1, "\xC3\xA9");
    return text;
}

std::string TwoDigit(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// A whole-cents cell: the amount the program shows, with exactly two decimals.
::testing::AssertionResult IsWholeCentsOf(const std::string& cell, Money value) {
    const std::size_t point = cell.find('.');
    if (point == std::string::npos || cell.size() - point != 3) {
        return ::testing::AssertionFailure() << cell << " has not two decimals";
    }
    if (std::strtod(cell.c_str(), nullptr) != AmountInWholeCents(value)) {
        return ::testing::AssertionFailure() << cell << " is not " << value << " in whole cents";
    }
    return ::testing::AssertionSuccess();
}

TEST(CsvExport, GeneratedRegisterReadsBackFieldByField) {
    TempDir dir;
    WriteSmallBusiness(dir.path);
    GeneratedRegister g = GenerateRegister(400, 11);
    // Balances worked out in binary carry traces the whole cents must round away.
    g.records[10].bank1Balance = 2800.2999999999997;
    g.records[11].amount = 12.345;
    WriteBytes(dir.path / "TRANSACT", RegisterBytes(g.records));
    ExportRun run = RunExport({"csv", "--exact", "--data", dir.path.string(), "--year", "2023"});
    ASSERT_EQ(run.status, 0) << run.err;
    ExportRun cents = RunExport({"csv", "--data", dir.path.string(), "--year", "2023"});
    ASSERT_EQ(cents.status, 0) << cents.err;

    const std::vector<std::vector<std::string>> rows = ReadCsv(run.out);
    const std::vector<std::vector<std::string>> centRows = ReadCsv(cents.out);
    ASSERT_EQ(rows.size(), g.records.size() + 1);
    ASSERT_EQ(centRows.size(), g.records.size() + 1);
    const std::vector<std::string> header = {
        "record", "date", "description", "payee", "amount", "class", "class_name", "class_kind",
        "bank", "bank_name", "check_number", "cleared", "contractor", "contractor_name",
        "bank1_balance", "bank2_balance", "bank_change"};
    EXPECT_EQ(rows[0], header);
    EXPECT_EQ(centRows[0], header);
    EXPECT_EQ(centRows[11][14], "2800.30");
    EXPECT_EQ(centRows[12][4], "12.35");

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
            "",
        };
        for (std::size_t f = 0; f < header.size(); ++f) {
            if (f == 4 || f >= 14) continue;
            EXPECT_EQ(row[f], expected[f]) << "record " << i + 1 << " " << header[f];
            EXPECT_EQ(centRows[i + 1][f], expected[f]) << "record " << i + 1 << " " << header[f];
        }
        // What the record changed its bank by: + deposit, - check, nothing for non-bank
        // entries and voids.
        const bool moves = t.bankNumber != 0 && t.checkNumber >= 0;
        const Money change = t.checkNumber > 0 ? -t.amount : t.amount;
        // With --exact every amount reads back as the very double the register holds; without,
        // it is that amount in whole cents.
        const struct {
            std::size_t column;
            Money value;
        } amounts[] = {{4, t.amount}, {14, t.bank1Balance}, {15, t.bank2Balance}, {16, change}};
        for (const auto& a : amounts) {
            if (a.column == 16 && !moves) {
                EXPECT_EQ(row[16], "") << "record " << i + 1;
                EXPECT_EQ(centRows[i + 1][16], "") << "record " << i + 1;
                continue;
            }
            EXPECT_EQ(std::strtod(row[a.column].c_str(), nullptr), a.value)
                << "record " << i + 1 << " " << header[a.column] << " " << row[a.column];
            EXPECT_TRUE(IsWholeCentsOf(centRows[i + 1][a.column], a.value))
                << "record " << i + 1 << " " << header[a.column];
        }
    }
}

// A text cell that a spreadsheet would take for a formula gets a leading ' unless --raw; a
// number never does, whatever its sign.
TEST(CsvExport, TextsASpreadsheetWouldRunAreGuarded) {
    const struct {
        const char* text;
        const char* guarded;
    } cases[] = {
        {"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")"},
        {"+1+2", "'+1+2"},
        {"-2", "'-2"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"Plain = text", "Plain = text"},
        {"'quoted", "'quoted"},
        {" =after a blank", " =after a blank"},
    };
    TempDir dir;
    WriteSmallBusiness(dir.path);
    std::vector<TransactionRecord> records;
    for (const auto& c : cases) {
        records.push_back(MakeTransaction(3, 1, c.text, c.text, -5.00, 1, 1, -7, 1000.00, 0, 'N', 0));
    }
    WriteBytes(dir.path / "TRANSACT", RegisterBytes(records));
    ExportRun guarded = RunExport({"csv", "--data", dir.path.string(), "--year", "2024"});
    ExportRun raw = RunExport({"csv", "--raw", "--data", dir.path.string(), "--year", "2024"});
    ASSERT_EQ(guarded.status, 0) << guarded.err;
    ASSERT_EQ(raw.status, 0) << raw.err;
    const auto guardedRows = ReadCsv(guarded.out);
    const auto rawRows = ReadCsv(raw.out);
    ASSERT_EQ(guardedRows.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        for (std::size_t column : {2u, 3u}) {
            EXPECT_EQ(guardedRows[i + 1][column], cases[i].guarded) << cases[i].text;
            EXPECT_EQ(rawRows[i + 1][column], cases[i].text) << cases[i].text;
        }
        EXPECT_EQ(guardedRows[i + 1][4], "-5.00");
        EXPECT_EQ(guardedRows[i + 1][10], "-7");
    }
}

}  // namespace
}  // namespace tallybook
