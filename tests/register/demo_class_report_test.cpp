// The class report of the demo business's whole year says what an accountant's tool says of the
// same books: class by class, and in its revenue, deductions and profit, it equals the income
// statement hledger gives for the register's journal export. Refunds (the returned stone, a
// deposit into an expense class) lower their class in both.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

#include "export/export_fixture.h"
#include "register/scan_transactions.h"
#include "shell/config_files.h"
#include "screens/screen_helpers.h"

namespace tallybook::test {
namespace {

// Whole cents of an amount as the report or hledger writes it: "$-12.50", "-$12.50", "$1200.00".
long long Cents(std::string text) {
    std::erase(text, '$');
    std::erase(text, ' ');
    return std::llround(std::strtod(text.c_str(), nullptr) * 100);
}

// What the printed class report says: each class's total by its number, and the group lines.
struct ClassReport {
    std::map<int, long long> classCents;
    long long revenue = 0;
    long long deductions = 0;
    long long profit = 0;
};

ClassReport ReadClassReport(const std::string& printed, int classCount) {
    ClassReport report;
    std::size_t at = 0;
    for (int n = 1; n <= classCount; ++n) {
        const std::size_t end = printed.find('\n', at);
        const std::string line = printed.substr(at, end - at);
        EXPECT_EQ(std::atoi(line.substr(0, 4).c_str()), n) << line;
        report.classCents[n] = Cents(line.substr(24, 12));
        at = end + 1;
    }
    auto group = [&](const std::string& label) {
        const std::size_t found = printed.find("\n" + label);
        EXPECT_NE(found, std::string::npos) << label;
        return Cents(printed.substr(found + 1 + label.size(), 12));
    };
    report.revenue = group(" Total Revenue    ");
    report.deductions = group(" Total Deductions ");
    report.profit = group(" Profit or Loss   ");
    return report;
}

// hledger's income statement as account -> cents, with the section totals under "revenues",
// "expenses" and "net".
std::map<std::string, long long> IncomeStatement(const fs::path& journal) {
    const ToolRun run = Hledger(journal, "incomestatement --flat --output-format=csv");
    EXPECT_EQ(run.status, 0) << run.output;
    std::map<std::string, long long> cents;
    std::string section;
    for (const std::vector<std::string>& row : ReadCsv(run.output, "\n")) {
        if (row.size() != 2) continue;
        if (row[0] == "Revenues") section = "revenues";
        if (row[0] == "Expenses") section = "expenses";
        if (row[1].empty() || row[0] == "Account") continue;
        if (row[0] == "total") {
            cents[section] = Cents(row[1]);
        } else if (row[0] == "Net:") {
            cents["net"] = Cents(row[1]);
        } else {
            cents[row[0]] = Cents(row[1]);
        }
    }
    return cents;
}

TEST(DemoClassReport, EqualsHledgersIncomeStatementOfTheExport) {
    ASSERT_TRUE(HledgerInstalled()) << kNoHledger;
    TestProgram t;
    for (const char* name : {"CLASS", "BANK", "SCREEN", "company", "CONTRACT", "TRANSACT"}) {
        fs::copy_file(DemoDir() / name, t.dir.path / name);
    }

    const ExportRun exported = RunExport({"journal", "--data", t.dir.path.string(), "--year", "2023"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const fs::path journal = t.dir.path / "demo.journal";
    WriteBytes(journal, exported.out);
    const std::map<std::string, long long> statement = IncomeStatement(journal);

    // The whole register, listed on the screen only, then the class report on paper.
    FillMonthNames(t.p.tables);
    LoadClassMenuText(t.p);
    LoadBankTable(t.p);
    LoadClassTable(t.p);
    t.keys("A1<Enter>n0AC ");
    ASSERT_TRUE(t.run([](Program& p) {
        OpenTransactionFile(p);
        ScanTransactions(p);
    }));
    const Tables& tables = t.p.tables;
    const ClassReport report = ReadClassReport(PrintedLines(t), tables.classes.classCount);

    int compared = 0;
    for (int n = 1; n <= tables.classes.classCount; ++n) {
        const int kind = ClassKind(tables, n);
        if (kind != kExpenseClass && kind != kRevenueClass) continue;
        const std::string account = (kind == kExpenseClass ? "expenses:" : "revenue:") + ClassName(tables, n);
        const auto found = statement.find(account);
        EXPECT_EQ(report.classCents.at(n), found == statement.end() ? 0 : found->second) << account;
        ++compared;
    }
    EXPECT_EQ(compared, 12);
    EXPECT_EQ(report.revenue, statement.at("revenues"));
    EXPECT_EQ(report.deductions, statement.at("expenses"));
    EXPECT_EQ(report.profit, statement.at("net"));
}

}  // namespace
}  // namespace tallybook::test
