// The register for beancount, checked by bean-check itself: the demo and generated registers
// pass every balance assertion with the register's balances, and on a register whose running
// balances were broken bean-check's first error names the first bad record.

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "export/export_fixture.h"

namespace tallybook {
namespace {

using namespace test;

constexpr const char* kNoBeancount =
    "beancount is not installed; the beancount tests run bean-check (scripts/install-deps.sh installs it)";

bool BeancountInstalled() { return RunTool("command -v bean-check && command -v bean-query").status == 0; }

fs::path ExportBeancount(const fs::path& dir, const std::string& year, bool exact = false) {
    std::vector<std::string> args = {"beancount", "--data", dir.string(), "--year", year};
    if (exact) args.push_back("--exact");
    ExportRun run = RunExport(args);
    EXPECT_EQ(run.status, 0) << run.err;
    const fs::path file = dir / "books.beancount";
    WriteBytes(file, run.out);
    return file;
}

ToolRun BeanCheck(const fs::path& file) { return RunTool("LC_ALL=C.UTF-8 bean-check '" + file.string() + "'"); }

// The final balance of every account in cents, as bean-query sums its postings.
std::map<std::string, long long> BeanBalances(const fs::path& file) {
    ToolRun run = RunTool("LC_ALL=C.UTF-8 bean-query -f csv '" + file.string() +
                          "' 'SELECT account, sum(number) AS total GROUP BY account'");
    EXPECT_EQ(run.status, 0) << run.output;
    std::map<std::string, long long> balances;
    for (std::vector<std::string>& row : ReadCsv(run.output)) {
        if (row.size() != 2) continue;
        row[0].erase(row[0].find_last_not_of(' ') + 1);
        balances[row[0]] = std::llround(std::strtod(row[1].c_str(), nullptr) * 100);
    }
    return balances;
}

long long CentsOf(Money value) { return std::llround(value * 100); }

// The record bean-check's first error names: the failed balance directive carries the record
// whose stored balance it asserts, and the first record of its day when there are more.
struct NamedRecords {
    long first = 0;
    long last = 0;
};

NamedRecords FirstErrorRecords(const std::string& output) {
    NamedRecords named;
    std::smatch m;
    const std::size_t second = output.find("\n\n\n");  // errors are separated by empty lines
    const std::string first = output.substr(0, second);
    if (std::regex_search(first, m, std::regex("\\brecord: ([0-9]+)"))) named.last = std::stol(m[1]);
    named.first = named.last;
    if (std::regex_search(first, m, std::regex("first-record: ([0-9]+)"))) named.first = std::stol(m[1]);
    return named;
}

TEST(BeancountExport, GeneratedAndDemoRegistersPassWithTheRegistersBalances) {
    ASSERT_TRUE(BeancountInstalled()) << kNoBeancount;
    for (std::uint64_t seed : {31u, 32u}) {
      for (bool exact : {false, true}) {
        TempDir dir;
        WriteSmallBusiness(dir.path);
        GeneratedRegister g = GenerateRegister(400, seed);
        WriteBytes(dir.path / "TRANSACT", RegisterBytes(g.records));
        const fs::path file = ExportBeancount(dir.path, "2024", exact);
        ToolRun check = BeanCheck(file);
        EXPECT_EQ(check.status, 0) << "seed " << seed << "\n" << check.output.substr(0, 3000);
        EXPECT_EQ(check.output, "") << "seed " << seed;
        // Whole cents post and assert two decimals, no binary noise and no rounding posting;
        // the exact values show the noise of the register's sums.
        const std::string text = ReadBytes(file);
        const bool noisy = std::regex_search(text, std::regex("  -?[0-9]+\\.[0-9]{3,} "));
        EXPECT_EQ(noisy, exact) << "seed " << seed;
        if (!exact) {
            EXPECT_EQ(text.find("  Equity:Rounding  "), std::string::npos) << "seed " << seed;
        }

        // Exact assertions hold every digit of the banks' balances; bean-query shows them cut to
        // cents (a stored 6160.849999999999 shows as 6160.84), so a cent either way is its
        // display. In whole cents the balances are the stored ones rounded. The other accounts
        // hold whole cents.
        std::map<std::string, long long> balances = BeanBalances(file);
        EXPECT_LE(std::llabs(balances["Assets:Bank:First-National"] - CentsOf(g.records.back().bank1Balance)), exact ? 1 : 0)
            << "seed " << seed;
        EXPECT_LE(std::llabs(balances["Assets:Bank:Savings-Bank"] - CentsOf(g.records.back().bank2Balance)), exact ? 1 : 0)
            << "seed " << seed;
        const struct {
            const char* beancount;
            const char* journal;
        } same[] = {{"Income:Sales", "revenue:Sales"},
                    {"Expenses:Rent", "expenses:Rent"},
                    {"Expenses:Supplies-paper-ink", "expenses:Supplies- paper, ink"},
                    {"Equity:Owner-draw", "equity:Owner draw"},
                    {"Equity:Unclassified:Class-9", "equity:unclassified:class 9"},
                    {"Assets:Bank:Petty-Cash-Box", "assets:bank:Petty Cash Box"},
                    {"Assets:Non-bank", "assets:non-bank"}};
        for (const auto& account : same) {
            EXPECT_EQ(balances[account.beancount], g.accountCents[account.journal])
                << "seed " << seed << " " << account.beancount;
        }
      }
    }

    const fs::path demo(TALLYBOOK_DEMO_DIR);
    if (!fs::exists(demo / "TRANSACT")) return;
    TempDir dir;
    for (const char* name : {"CLASS", "BANK", "CONTRACT", "TRANSACT"}) fs::copy_file(demo / name, dir.path / name);
    const fs::path file = ExportBeancount(dir.path, "2023");
    ToolRun check = BeanCheck(file);
    EXPECT_EQ(check.status, 0) << check.output.substr(0, 3000);
    const std::string text = ReadBytes(file);
    EXPECT_NE(text.find(" balance Assets:Bank:First-Valley-Checking "), std::string::npos);
    EXPECT_NE(text.find("2023-01-01 open Expenses:Rent  USD"), std::string::npos);
}

// beancount takes only letters, digits and dashes in an account name, each part starting with a
// capital or a digit: names of every sort become such names, and two that become the same differ.
TEST(BeancountExport, EveryClassAndBankNameMakesAnAccountBeancountTakes) {
    ASSERT_TRUE(BeancountInstalled()) << kNoBeancount;
    TempDir dir;
    WriteBytes(dir.path / "CLASS",
               "8\r\n\"(misc) items\",1,0\r\n\"401k match\",1,0\r\n\"#1 supplies\",2,0\r\n"
               "\"\x82" "cole fees\",1,0\r\n\"---\",3,0\r\n\"\xe1trasse \xab ok\",1,0\r\n"
               "\"\x98 \x80\",1,0\r\n\"misc: items\",1,0\r\n");
    WriteBytes(dir.path / "BANK", "2\r\n\"Bank: One\",0,0\r\n\"Bank; One\",0,0\r\n");
    std::vector<TransactionRecord> records;
    Money balance = 0;
    for (int c = 1; c <= 8; ++c) {
        balance -= c;
        records.push_back(MakeTransaction(3, c, "Item", "\"Quoted\" \\ payee", c, c, 1, 100 + c, balance, 0, 'N', 0));
        records.push_back(MakeTransaction(3, c, "Cash", "", c, c, 0, 0, balance, 0, 'N', 0));
    }
    WriteBytes(dir.path / "TRANSACT", RegisterBytes(records));
    const fs::path file = ExportBeancount(dir.path, "2024");
    ToolRun check = BeanCheck(file);
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output, "");
    const std::string text = ReadBytes(file);
    for (const char* account : {"Expenses:Misc-items", "Expenses:Misc-items-Class-8", "Expenses:401k-match",
                                "Income:1-supplies", "Expenses:\xC3\x89" "cole-fees", "Equity:Class-5",
                                "Expenses:X-\xC3\x9Ftrasse-ok", "Assets:Bank:Bank-One", "Assets:Bank:Bank-One-Bank-2"}) {
        EXPECT_NE(text.find(std::string(" open ") + account + "  USD"), std::string::npos) << account;
    }
}

// A correction that changes an amount, or a stored balance, without reworking the balances after
// it: bean-check's first error is the day of the first record that does not add up, and names
// that record.
TEST(BeancountExport, BeanCheckNamesTheFirstRecordWhoseBalanceDoesNotAddUp) {
    ASSERT_TRUE(BeancountInstalled()) << kNoBeancount;
    const GeneratedRegister g = GenerateRegister(300, 7);
    const auto& r = g.records;
    // The last record of its day on bank 1: a stored balance out there shows at the day's end.
    auto lastOfDayOnBank1 = [&](std::size_t from) {
        for (std::size_t i = from; i + 1 < r.size(); ++i) {
            const bool bank1 = r[i].bankNumber == 1 && r[i].checkNumber >= 0 && r[i].month != 0;
            bool later = false;
            for (std::size_t j = i + 1; j < r.size() && r[j].month == r[i].month && r[j].day == r[i].day; ++j) {
                later = later || (r[j].bankNumber == 1 || r[j].month == 0);
            }
            if (bank1 && !later && r[i + 1].month != 0 && (r[i + 1].month > r[i].month || r[i + 1].day > r[i].day)) {
                return static_cast<long>(i + 1);
            }
        }
        return 0L;
    };
    auto firstCheckOnBank2 = [&](std::size_t from) {
        for (std::size_t i = from; i < r.size(); ++i) {
            if (r[i].bankNumber == 2 && r[i].checkNumber > 0 && r[i].month != 0) return static_cast<long>(i + 1);
        }
        return 0L;
    };
    const long endOfDay = lastOfDayOnBank1(100);
    const long check = firstCheckOnBank2(150);
    ASSERT_TRUE(endOfDay && check);
    const struct {
        const char* what;
        long record;
        bool amount;  // the amount changed, else bank 1's stored balance
        Money by;
    } cases[] = {
        {"a check's amount corrected", check, true, 10.00},
        {"a stored balance a cent out", endOfDay, false, 0.01},
    };
    for (const auto& c : cases) {
        TempDir dir;
        WriteBrokenBooks(dir.path, r, {c.record}, c.amount, c.by);
        const TransactionRecord& t = r[static_cast<std::size_t>(c.record - 1)];
        ToolRun run = BeanCheck(ExportBeancount(dir.path, "2024"));
        EXPECT_NE(run.status, 0) << c.what;
        EXPECT_NE(run.output.find("Balance failed"), std::string::npos) << c.what << "\n" << run.output.substr(0, 2000);
        const NamedRecords named = FirstErrorRecords(run.output);
        EXPECT_LE(named.first, c.record) << c.what << "\n" << run.output.substr(0, 2000);
        EXPECT_GE(named.last, c.record) << c.what << "\n" << run.output.substr(0, 2000);
        // Every record named lies on the bad record's day.
        const TransactionRecord& first = r[static_cast<std::size_t>(named.first - 1)];
        EXPECT_TRUE(first.month == t.month && first.day == t.day) << c.what << " record " << named.first;
    }
}

}  // namespace
}  // namespace tallybook
