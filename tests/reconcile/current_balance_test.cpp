// A reconciliation that agrees with the bank shows, as the current balance, the balance the
// register holds for the account in its last record: on the demo business and on registers
// made the way the program makes them, with payroll runs, voided checks and checks after the
// statement date among their entries.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "reconcile/reconcile_fixture.h"
#include "shell/config_files.h"
#include "formats/number_format.h"

namespace tallybook::test {
namespace {

namespace fs = std::filesystem;

// `text` without its blanks at either end.
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : TrimRight(text.substr(first));
}

// The value of the summary line whose label begins with `label`, as the screen shows it.
std::string SummaryValue(const TestProgram& t, std::string_view label) {
    for (int r = 1; r <= kScreenRows; ++r) {
        const std::string row = t.row(r);
        if (row.starts_with(label)) return Trimmed(row.substr(40, 12));
    }
    ADD_FAILURE() << "no summary line " << label << "\n" << t.screen();
    return "";
}

// A picture's text as a number to type: "-$1234.50" becomes "-1234.50".
std::string Typed(std::string value) {
    value.erase(value.find('$'), 1);
    return value;
}

// The account's balance in the last record of the register, as the summary shows an amount.
std::string LastBalance(const std::string& transact, int account) {
    TransactionBytes b{};
    std::copy_n(transact.end() - kTransactionRecordLength, kTransactionRecordLength, b.begin());
    const TransactionRecord last = DecodeTransaction(b);
    return Trimmed(FormatWithPicture(account == 1 ? last.bank1Balance : last.bank2Balance, Picture::Dollars12));
}

// ---- The demo business ----------------------------------------------------------------------

// The October statement of First Valley Checking agrees with the register once check 1122 and
// the five payroll checks from August to October are counted as not cashed. The June void
// (check -1071, $0.00) is not asked about.
TEST(CurrentBalance, DemoOctoberStatementOfBank1ShowsTheRegistersBalance) {
    TestProgram t;
    for (const char* name : {"CLASS", "BANK", "CONTRACT", "TRANSACT", "Payck"}) {
        fs::copy_file(DemoDir() / name, t.dir.path / name);
    }
    FillMonthNames(t.p.tables);
    LoadBankTable(t.p);
    LoadClassTable(t.p);
    // No for check 1122; payroll included, no for checks 2110 to 2114.
    ASSERT_TRUE(Reconcile(t, "10<Enter>31<Enter>48453.38<Enter>1<Enter> nynnnnn"));
    EXPECT_EQ(TrimRight(t.row(24)), " Press any key to continue");
    EXPECT_EQ(SummaryValue(t, " Difference, Should be Zero"), "$0.00");
    EXPECT_EQ(SummaryValue(t, " Payroll Checks after statement date"), "$2399.51");
    EXPECT_EQ(SummaryValue(t, " Current Balance if no difference"), LastBalance(ReadDemoFile("TRANSACT"), 1));
    EXPECT_EQ(SummaryValue(t, " Current Balance if no difference"), "$25085.52");
    EXPECT_TRUE(PrintedLines(t).starts_with("Checks Not Cleared:\n 1122  4 Oct")) << PrintedLines(t);
}

// ---- Generated registers ---------------------------------------------------------------------

std::uint64_t NextRandom(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int Pick(std::uint64_t& state, int n) { return static_cast<int>(NextRandom(state) % static_cast<std::uint64_t>(n)); }

// A year of books in date order and its payroll file, with the reconciliation's answers: the
// statement of `account` for the end of month `statementMonth` (its 28th), a random yes or no
// for every check the walk asks about, and payroll included.
struct GeneratedBooks {
    std::string transact;
    std::string payck;
    int account = 1;
    int statementMonth = 6;
    std::string answers;
};

GeneratedBooks Generate(std::uint64_t seed) {
    GeneratedBooks g;
    std::uint64_t state = seed;
    g.account = 1 + Pick(state, 2);
    g.statementMonth = 2 + Pick(state, 10);
    std::vector<TransactionRecord> records;
    BankBalances balances{8000, 3000};
    std::string registerAnswers;
    int nextCheck = 100;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 28; day += 1 + Pick(state, 6)) {
            TransactionRecord t;
            t.month = month;
            t.day = day;
            t.description = "Entry " + std::to_string(records.size() + 1);
            t.amount = (1 + Pick(state, 300000)) / 100.0;
            t.classNumber = Pick(state, 5);
            t.cleared = Pick(state, 3) == 0 ? 'Y' : 'N';
            const int sort = Pick(state, 20);
            t.bankNumber = sort < 17 ? 1 + Pick(state, 2) : 0;
            if (sort < 8) {
                t.checkNumber = ++nextCheck;  // a check, or a payroll run on the account
            } else if (sort < 15) {
                t.checkNumber = 0;  // a deposit
                t.cleared = 'N';
            } else if (sort < 17) {
                t.checkNumber = -(++nextCheck);  // a voided check, most of them with an amount
            }
            const BankBalances after = BalancesAfterEntry(t, balances);
            t.bank1Balance = after.bank1;
            t.bank2Balance = after.bank2;
            balances = after;
            const bool onOrBefore = month <= g.statementMonth;
            if (onOrBefore && t.bankNumber == g.account && t.checkNumber > 0 && t.cleared != 'Y') {
                registerAnswers += Pick(state, 2) == 0 ? 'y' : 'n';
            }
            records.push_back(t);
        }
    }
    g.transact = RegisterBytes(records);

    std::string payrollAnswers;
    for (int month = 1; month <= 12; ++month) {
        for (int day : {10, 25}) {
            const int roll = Pick(state, 4);
            const int number = roll == 0 ? -(5000 + month * 2) : roll == 1 ? 0 : 5000 + month * 2 + day / 25;
            g.payck += PayrollRecord(month, day, number, (50000 + Pick(state, 200000)) / 100.0, month * 2 + day);
            if (month <= g.statementMonth && number >= 1) payrollAnswers += Pick(state, 2) == 0 ? 'y' : 'n';
        }
    }
    g.answers = registerAnswers + "y" + payrollAnswers;
    return g;
}

TEST(CurrentBalance, GeneratedRegistersAgreeingWithTheStatementShowTheLastBalance) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const GeneratedBooks g = Generate(seed);
        auto reconcile = [&](TestProgram& t, const std::string& statementBalance) {
            LoadSmallBusiness(t.p);
            t.writeFile("TRANSACT", g.transact);
            t.writeFile("Payck", g.payck);
            return Reconcile(t, std::to_string(g.statementMonth) + "<Enter>28<Enter>" + statementBalance +
                                    "<Enter>" + std::to_string(g.account) + "<Enter> " + g.answers);
        };
        // A statement of 0 shows the adjusted balance as the difference; the statement that
        // agrees is that balance.
        TestProgram first;
        ASSERT_TRUE(reconcile(first, "0"));
        ASSERT_EQ(TrimRight(first.row(24)), " Press any key to continue") << first.screen();
        const std::string adjusted = SummaryValue(first, " Adjusted Balance");

        TestProgram agreeing;
        ASSERT_TRUE(reconcile(agreeing, Typed(adjusted)));
        EXPECT_EQ(SummaryValue(agreeing, " Difference, Should be Zero"), "$0.00");
        EXPECT_EQ(SummaryValue(agreeing, " Current Balance if no difference"), LastBalance(g.transact, g.account));
    }
}

}  // namespace
}  // namespace tallybook::test
