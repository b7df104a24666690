// The journal's reports hold together: every account has a type, so hledger's balance sheet,
// income statement and cash flow run, the balance sheet with equity balances against the net
// income at every month end, the income statement equals the class report class by class, and
// ledger reads the same journal with the same bank balances.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <regex>

#include "export/export_books.h"
#include "export/export_fixture.h"
#include "register/transaction_file.h"

namespace tallybook {
namespace {

using namespace test;

// A data directory with books to export: the demo's, or the small business with a generated
// register.
struct ReportBooks {
    std::string name;
    TempDir dir;
    fs::path journal;
};

void ExportTo(ReportBooks& b, const std::string& year) {
    ExportRun run = RunExport({"journal", "--data", b.dir.path.string(), "--year", year});
    ASSERT_EQ(run.status, 0) << b.name << " " << run.err;
    b.journal = b.dir.path / "books.journal";
    WriteBytes(b.journal, run.out);
}

// Dollars as hledger and ledger show them ("$-1,234.50", "0") in cents.
long long Cents(std::string text) {
    std::string digits;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.') digits.push_back(c);
    }
    return std::llround(std::strtod(digits.c_str(), nullptr) * 100);
}

// The class report's totals counted straight from the register: every record of a class of
// kind expense or revenue adds its amount, negated for a bank entry that runs against its
// class's kind (a deposit into an expense class, a check from a revenue class); a void (a bank
// entry with a negative check number) adds nothing. Keyed by the class's journal account.
std::map<std::string, long long> ClassReportCents(const fs::path& dataDir) {
    auto books = std::make_unique<ExportBooks>();
    ExportBooks& p = *books;
    p.drives = Drives{dataDir.string(), (dataDir / "b").string(), (dataDir / "c").string()};
    OpenBooksForExport(p, 'A');
    std::map<std::string, long long> totals;
    for (long n = 1; n <= p.recordCount; ++n) {
        ReadRegisterRecord(p, n);
        const TransactionRecord& t = p.current;
        if (t.classNumber < 1 || t.classNumber > p.tables.classes.classCount) continue;
        const int kind = ClassKind(p.tables, t.classNumber);
        if (kind != kExpenseClass && kind != kRevenueClass) continue;
        if (t.bankNumber != 0 && t.checkNumber < 0) continue;
        long long cents = std::llround(t.amount * 100);
        const bool deposit = t.bankNumber != 0 && t.checkNumber == 0;
        const bool check = t.bankNumber != 0 && t.checkNumber > 0;
        if ((kind == kExpenseClass && deposit) || (kind == kRevenueClass && check)) cents = -cents;
        std::string name = ExportText(ClassName(p.tables, t.classNumber));
        std::replace(name.begin(), name.end(), ':', '-');
        std::replace(name.begin(), name.end(), ';', ',');
        totals[(kind == kExpenseClass ? "expenses:" : "revenue:") + name] += cents;
    }
    return totals;
}

// The rows of one of hledger's CSV reports whose first cell is `first`.
std::vector<std::string> Row(const std::string& csv, const std::string& first) {
    for (const std::vector<std::string>& row : ReadCsv(csv, "\n")) {
        if (!row.empty() && row[0] == first) return row;
    }
    return {};
}

std::vector<std::unique_ptr<ReportBooks>> DemoAndGeneratedBooks() {
    std::vector<std::unique_ptr<ReportBooks>> books;
    if (fs::exists(fs::path(TALLYBOOK_DEMO_DIR) / "TRANSACT")) {
        auto demo = std::make_unique<ReportBooks>();
        demo->name = "demo";
        CopyDemoBooks(demo->dir.path);
        ExportTo(*demo, "2023");
        books.push_back(std::move(demo));
    }
    for (std::uint64_t seed : {21u, 22u, 23u}) {
        auto generated = std::make_unique<ReportBooks>();
        generated->name = "seed " + std::to_string(seed);
        WriteSmallBusiness(generated->dir.path);
        WriteBytes(generated->dir.path / "TRANSACT", RegisterBytes(GenerateRegister(400, seed).records));
        ExportTo(*generated, "2024");
        books.push_back(std::move(generated));
    }
    return books;
}

TEST(JournalReports, BalanceSheetBalancesAtEveryMonthEndAndIncomeIsTheClassReport) {
    ASSERT_TRUE(HledgerInstalled()) << kNoHledger;
    for (const auto& b : DemoAndGeneratedBooks()) {
        // hledger takes each account's type from its declaration.
        const std::string text = ReadBytes(b->journal);
        std::map<std::string, std::string> declared;
        std::istringstream lines(text);
        std::string account;
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("account ")) {
                account = line.substr(8);
            } else if (!account.empty() && line.starts_with("    ; type: ")) {
                declared[account] = line.substr(12);
                account.clear();
            }
        }
        EXPECT_GE(declared.size(), 8u) << b->name;
        std::map<std::string, std::string> typed;
        ToolRun types = Hledger(b->journal, "accounts --declared --types");
        ASSERT_EQ(types.status, 0) << types.output;
        const std::regex typeLine("([^\n]*[^ ]) +; type: ([A-Z])\n");
        for (auto it = std::sregex_iterator(types.output.begin(), types.output.end(), typeLine);
             it != std::sregex_iterator(); ++it) {
            typed[(*it)[1]] = (*it)[2];
        }
        EXPECT_EQ(typed, declared) << b->name << "\n" << types.output;

        for (const char* report : {"bs", "bse", "is", "cf"}) {
            ToolRun run = Hledger(b->journal, report);
            EXPECT_EQ(run.status, 0) << b->name << " " << report << "\n" << run.output;
        }
        ToolRun check = Hledger(b->journal, "check --strict");
        EXPECT_EQ(check.status, 0) << b->name << "\n" << check.output;

        // Assets less liabilities and equity at each month end is the net income up to it.
        ToolRun bse = Hledger(b->journal, "bse --monthly -O csv");
        ToolRun income = Hledger(b->journal, "is --monthly --historical -O csv");
        ASSERT_EQ(bse.status, 0) << bse.output;
        ASSERT_EQ(income.status, 0) << income.output;
        const std::vector<std::string> bseNet = Row(bse.output, "Net:");
        const std::vector<std::string> incomeNet = Row(income.output, "Net:");
        EXPECT_GE(bseNet.size(), 3u) << b->name << "\n" << bse.output;
        EXPECT_EQ(bseNet, incomeNet) << b->name << "\n" << bse.output << income.output;

        // The income statement, class by class, to the cent.
        ToolRun statement = Hledger(b->journal, "is --flat -O csv");
        ASSERT_EQ(statement.status, 0) << statement.output;
        std::map<std::string, long long> shown;
        for (const std::vector<std::string>& row : ReadCsv(statement.output, "\n")) {
            if (row.size() == 2 && (row[0].starts_with("revenue:") || row[0].starts_with("expenses:"))) {
                shown[row[0]] = Cents(row[1]);
            }
        }
        std::map<std::string, long long> expected = ClassReportCents(b->dir.path);
        std::erase_if(expected, [](const auto& e) { return e.second == 0; });
        std::erase_if(shown, [](const auto& e) { return e.second == 0; });
        EXPECT_FALSE(expected.empty()) << b->name;
        EXPECT_EQ(shown, expected) << b->name << "\n" << statement.output;
    }
}

TEST(JournalReports, LedgerReadsTheJournalWithTheSameBankBalances) {
    ASSERT_TRUE(HledgerInstalled()) << kNoHledger;
    ASSERT_EQ(RunTool("command -v ledger").status, 0)
        << "ledger is not installed; the journal tests run it (scripts/install-deps.sh installs it)";
    for (const auto& b : DemoAndGeneratedBooks()) {
        const std::string file = "'" + b->journal.string() + "'";
        ToolRun reg = RunTool("LC_ALL=C.UTF-8 ledger -f " + file + " reg");
        EXPECT_EQ(reg.status, 0) << b->name << "\n" << reg.output.substr(0, 2000);
        ToolRun bal = RunTool("LC_ALL=C.UTF-8 ledger -f " + file + " bal");
        EXPECT_EQ(bal.status, 0) << b->name << "\n" << bal.output.substr(0, 2000);
        // Every account and the commodity are declared before their first use: --strict warns
        // of none, --pedantic (which fails on them) passes.
        for (const char* mode : {"--strict", "--pedantic"}) {
            ToolRun strict = RunTool("LC_ALL=C.UTF-8 ledger -f " + file + " " + mode + " bal");
            EXPECT_EQ(strict.status, 0) << b->name << " " << mode << "\n" << strict.output.substr(0, 2000);
            EXPECT_EQ(strict.output.find("Warning"), std::string::npos) << b->name << " " << mode << "\n"
                                                                        << strict.output.substr(0, 2000);
        }

        ToolRun ledgerBanks = RunTool("LC_ALL=C.UTF-8 ledger -f " + file +
                                      " bal --flat --no-total --empty -F '%(account)\\t%(display_total)\\n' ^assets:bank");
        ASSERT_EQ(ledgerBanks.status, 0) << ledgerBanks.output;
        std::map<std::string, long long> fromLedger;
        std::istringstream lines(ledgerBanks.output);
        for (std::string line; std::getline(lines, line);) {
            const std::size_t tab = line.find('\t');
            if (tab != std::string::npos) fromLedger[line.substr(0, tab)] = Cents(line.substr(tab + 1));
        }
        std::map<std::string, long long> fromHledger;
        for (const auto& [account, balance] : HledgerBalances(b->journal)) {
            if (account.starts_with("assets:bank:")) fromHledger[account] = Cents(balance);
        }
        EXPECT_GE(fromHledger.size(), 2u) << b->name;
        EXPECT_EQ(fromLedger, fromHledger) << b->name << "\n" << ledgerBanks.output;
    }
}

}  // namespace
}  // namespace tallybook
