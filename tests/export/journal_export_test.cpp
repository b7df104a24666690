// The register as an hledger journal, checked by hledger itself: the journal parses, every
// balance assertion holds on a sound register, the balances hledger reports are the register's,
// and on a register whose running balances were broken hledger stops at the first bad record.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <regex>

#include "books/entry_rules.h"
#include "export/export_fixture.h"
#include "formats/number_format.h"

namespace tallybook {
namespace {

using namespace test;

// A small business whose register holds `records`.
void WriteBooks(const TempDir& dir, const std::vector<TransactionRecord>& records) {
    WriteSmallBusiness(dir.path);
    WriteBytes(dir.path / "TRANSACT", RegisterBytes(records));
}

// The register's journal (whole cents, or exact), written to `journalPath` as well.
std::string ExportJournal(const TempDir& dir, const fs::path& journalPath, bool exact = false) {
    std::vector<std::string> args = {"journal", "--data", dir.path.string(), "--year", "2024"};
    if (exact) args.push_back("--exact");
    ExportRun run = RunExport(args);
    EXPECT_EQ(run.status, 0) << run.err;
    WriteBytes(journalPath, run.out);
    return run.out;
}

double AmountValue(const std::string& text) {
    std::string number = text;
    number.erase(0, number.find('$') + 1);
    return std::strtod(number.c_str(), nullptr);
}

// The record named in hledger's report of a failed assertion: the transaction it shows carries
// the record's tag.
std::string StoppedAtRecord(const std::string& hledgerOutput) {
    std::smatch m;
    if (!std::regex_search(hledgerOutput, m, std::regex("; record:([0-9]+)"))) return "none";
    return m[1];
}

TEST(JournalExport, SmallBusinessJournalIsAsExpectedAndHledgerAgrees) {
  for (bool exact : {false, true}) {
    SCOPED_TRACE(exact ? "exact" : "whole cents");
    TempDir dir;
    WriteSmallBusiness(dir.path);
    WriteBytes(dir.path / "TRANSACT", SmallRegisterBytes());
    std::vector<std::string> args = {"journal", "--data", dir.path.string(), "--year", "2024"};
    if (exact) args.push_back("--exact");
    ExportRun run = RunExport(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(MatchesExpected(run.out, exact ? "export/expected/small-exact.journal" : "export/expected/small.journal"));
    EXPECT_NE(run.err.find("3 records (the first is record 6)"), std::string::npos) << run.err;

    ASSERT_TRUE(HledgerInstalled()) << kNoHledger;
    const fs::path journal = dir.path / "small.journal";
    WriteBytes(journal, run.out);
    ToolRun check = Hledger(journal, "check --strict");
    EXPECT_EQ(check.status, 0) << check.output;
    ToolRun pedantic = RunTool("LC_ALL=C.UTF-8 ledger -f '" + journal.string() + "' --pedantic bal");
    EXPECT_EQ(pedantic.status, 0) << pedantic.output;
    EXPECT_EQ(pedantic.output.find("Warning"), std::string::npos) << pedantic.output;
    WriteBytes(journal, FullPrecision(run.out));

    // Worked out by hand from the records; 0.2 + 0.1 is the stored double 0.30000000000000004,
    // 0.30 in whole cents.
    const struct {
        const char* account;
        double balance;
    } expected[] = {
        {"assets:bank:First National", 1200.50},
        {"assets:bank:Savings Bank", exact ? 0.2 + 0.1 : 0.30},
        {"assets:bank:Petty Cash Box", 5.00},
        {"revenue:Sales", -380.00},
        {"expenses:Supplies- paper, ink", 42.50},
        {"expenses:Rent", -0.10},
        {"equity:Owner draw", 75.00},
        {"equity:unclassified:Odd kind", -5.00},
        {"equity:unclassified:class 9", 12.00},
        {"assets:non-bank", 30.00},
        {"equity:opening balances", -1000.20},
    };
    std::map<std::string, std::string> balances = HledgerBalances(journal);
    for (const auto& e : expected) {
        ASSERT_TRUE(balances.count(e.account)) << e.account;
        EXPECT_EQ(AmountValue(balances[e.account]), e.balance) << e.account << " " << balances[e.account];
    }
  }
}

TEST(JournalExport, GeneratedRegisterPassesEveryAssertionWithTheRegistersBalances) {
    ASSERT_TRUE(HledgerInstalled()) << kNoHledger;
    for (std::uint64_t seed : {1u, 2u, 3u}) {
      for (bool exact : {false, true}) {
        TempDir dir;
        GeneratedRegister g = GenerateRegister(400, seed);
        WriteBooks(dir, g.records);
        const fs::path journal = dir.path / "register.journal";
        const std::string text = ExportJournal(dir, journal, exact);

        ToolRun check = Hledger(journal, "check --strict");
        EXPECT_EQ(check.status, 0) << "seed " << seed << "\n" << check.output;

        // Every digit hledger holds: banks 1 and 2 end on the last record's stored balances
        // (exactly, or in whole cents); the class accounts, bank 3 and non-bank on the sums of
        // their amounts.
        WriteBytes(journal, FullPrecision(text));
        std::map<std::string, std::string> balances = HledgerBalances(journal);
        auto asPosted = [&](double value) { return exact ? value : AmountInWholeCents(value); };
        EXPECT_EQ(AmountValue(balances["assets:bank:First National"]), asPosted(g.records.back().bank1Balance))
            << "seed " << seed << " " << balances["assets:bank:First National"];
        EXPECT_EQ(AmountValue(balances["assets:bank:Savings Bank"]), asPosted(g.records.back().bank2Balance))
            << "seed " << seed << " " << balances["assets:bank:Savings Bank"];
        for (const auto& [account, cents] : g.accountCents) {
            EXPECT_EQ(AmountValue(balances[account]), static_cast<double>(cents) / 100)
                << "seed " << seed << " " << account << " " << balances[account];
        }
      }
    }
}

// Amounts typed in cents, whose running balances the register added up in binary: the journal
// posts and asserts whole cents, with no rounding posting anywhere, where the exact values show
// the sums' binary noise (4764.110000000001).
TEST(JournalExport, AmountsTypedInCentsArePostedAndAssertedInWholeCents) {
    TempDir dir;
    WriteBooks(dir, GenerateRegister(400, 4).records);
    const fs::path journal = dir.path / "register.journal";
    const std::string exact = ExportJournal(dir, journal, true);
    EXPECT_TRUE(std::regex_search(exact, std::regex("\\$-?[0-9]+\\.[0-9]{3,}"))) << "no noise to round off";

    const std::string text = ExportJournal(dir, journal);
    std::smatch m;
    EXPECT_FALSE(std::regex_search(text, m, std::regex("\\$-?[0-9]+\\.[0-9]{3,}"))) << m.str(0);
    EXPECT_FALSE(std::regex_search(text, m, std::regex("\\$-?[0-9]+(\\.[0-9])?( |\n|$)"))) << m.str(0);
    EXPECT_EQ(text.find("    equity:rounding  "), std::string::npos);
    ASSERT_TRUE(HledgerInstalled()) << kNoHledger;
    ToolRun check = Hledger(journal, "check --strict");
    EXPECT_EQ(check.status, 0) << check.output;
}

// Another program's arithmetic: amounts with fractions of a cent, added up as they are. Where the
// register's own cent figures disagree (the stored balance in cents is not the one before it plus
// the amount in cents) an equity:rounding posting makes up the cent, and hledger's check passes;
// a balance a cent out still stops it.
TEST(JournalExport, CentFiguresThatDisagreeByRoundingGetARoundingPosting) {
    ASSERT_TRUE(HledgerInstalled()) << kNoHledger;
    GeneratedRegister g = GenerateRegister(200, 6);
    Money b1 = 15000.00;
    Money b2 = 2500.25;
    long subCent = 0;
    for (std::size_t i = 0; i < g.records.size(); ++i) {
        TransactionRecord& t = g.records[i];
        if (i % 3 == 0) {
            t.amount += 0.004;
            ++subCent;
        }
        if (t.bankNumber == 1 && t.checkNumber > 0) b1 -= t.amount;
        if (t.bankNumber == 1 && t.checkNumber == 0) b1 += t.amount;
        if (t.bankNumber == 2 && t.checkNumber > 0) b2 -= t.amount;
        if (t.bankNumber == 2 && t.checkNumber == 0) b2 += t.amount;
        t.bank1Balance = b1;
        t.bank2Balance = b2;
    }
    ASSERT_GT(subCent, 20);
    TempDir dir;
    WriteBooks(dir, g.records);
    const fs::path journal = dir.path / "register.journal";
    const std::string text = ExportJournal(dir, journal);
    const std::regex rounding("\n    equity:rounding +\\$(-?[0-9]+\\.[0-9]+)\n");
    long roundings = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), rounding); it != std::sregex_iterator(); ++it) {
        ++roundings;
        EXPECT_EQ(std::fabs(std::strtod((*it)[1].str().c_str(), nullptr)), 0.01) << (*it)[0];
    }
    EXPECT_GT(roundings, 0);
    ToolRun check = Hledger(journal, "check --strict");
    EXPECT_EQ(check.status, 0) << check.output;
    std::map<std::string, std::string> balances = HledgerBalances(journal);
    EXPECT_EQ(AmountValue(balances["assets:bank:First National"]), AmountInWholeCents(g.records.back().bank1Balance));
    EXPECT_EQ(AmountValue(balances["assets:bank:Savings Bank"]), AmountInWholeCents(g.records.back().bank2Balance));

    // A stored balance a cent out is no rounding.
    const long broken = 120;
    ASSERT_NE(g.records[broken - 1].month, 0);
    g.records[broken - 1].bank1Balance += 0.01;
    WriteBytes(dir.path / "TRANSACT", RegisterBytes(g.records));
    ExportJournal(dir, journal);
    ToolRun stops = Hledger(journal, "check");
    EXPECT_NE(stops.status, 0);
    EXPECT_EQ(StoppedAtRecord(stops.output), std::to_string(broken)) << stops.output;
}

// A register whose balances were worked out in more precision than a double holds (another
// program's arithmetic) differs from the double sums in the last binary digit: still rounding.
TEST(JournalExport, BalancesALastBinaryDigitOffStillPass) {
    ASSERT_TRUE(HledgerInstalled()) << kNoHledger;
    GeneratedRegister g = GenerateRegister(300, 5);
    for (std::size_t i = 0; i < g.records.size(); i += 2) {
        TransactionRecord& t = g.records[i];
        t.bank1Balance = std::nextafter(t.bank1Balance, i % 4 == 0 ? 1e300 : -1e300);
        t.bank2Balance = std::nextafter(t.bank2Balance, i % 4 == 0 ? -1e300 : 1e300);
    }
    TempDir dir;
    WriteBooks(dir, g.records);
    const fs::path journal = dir.path / "register.journal";
    ExportJournal(dir, journal);
    ToolRun check = Hledger(journal, "check");
    EXPECT_EQ(check.status, 0) << check.output;
}

// Whole-cent books are worked out in whole numbers while every figure is a plain number of cents
// below ten million, and as decimals otherwise: registers whose balances cross ten million, or
// lie on half cents, go back and forth between the two and still pass hledger's check, ending on
// the register's balances.
TEST(JournalExport, BalancesAcrossTenMillionOrOnHalfCentsStillPass) {
    ASSERT_TRUE(HledgerInstalled()) << kNoHledger;
    const struct {
        const char* what;
        Money bank1From;  // the running balances are started here instead
        Money bank2From;
    } cases[] = {
        {"bank 1 crossing ten million", 9999000.00, 2500.25},
        {"bank 2 on half cents", 15000.00, 2500.005},
        {"both", 10000000.50, 9999999.995},
    };
    for (const auto& c : cases) {
        GeneratedRegister g = GenerateRegister(200, 8);
        Money b1 = c.bank1From;
        Money b2 = c.bank2From;
        for (TransactionRecord& t : g.records) {
            if (t.bankNumber == 1 && t.checkNumber >= 0) b1 += BankMovement(t);
            if (t.bankNumber == 2 && t.checkNumber >= 0) b2 += BankMovement(t);
            t.bank1Balance = b1;
            t.bank2Balance = b2;
        }
        TempDir dir;
        WriteBooks(dir, g.records);
        const fs::path journal = dir.path / "register.journal";
        ExportJournal(dir, journal);
        ToolRun check = Hledger(journal, "check --strict");
        EXPECT_EQ(check.status, 0) << c.what << "\n" << check.output;
        std::map<std::string, std::string> balances = HledgerBalances(journal);
        EXPECT_EQ(AmountValue(balances["assets:bank:First National"]), AmountInWholeCents(b1)) << c.what;
        EXPECT_EQ(AmountValue(balances["assets:bank:Savings Bank"]), AmountInWholeCents(b2)) << c.what;
    }
}

// A later correction that changes an amount (or a stored balance) without reworking the
// running balances after it: hledger's check stops at the first record that does not add up.
TEST(JournalExport, HledgerStopsAtTheFirstRecordWhoseBalanceDoesNotAddUp) {
    ASSERT_TRUE(HledgerInstalled()) << kNoHledger;
    const GeneratedRegister g = GenerateRegister(300, 7);
    auto firstOf = [&](long from, auto matches) {
        for (long n = from; n <= static_cast<long>(g.records.size()); ++n) {
            if (g.records[static_cast<std::size_t>(n - 1)].month != 0 && matches(g.records[static_cast<std::size_t>(n - 1)])) return n;
        }
        return 0L;
    };
    auto bank1Check = [](const TransactionRecord& t) { return t.bankNumber == 1 && t.checkNumber > 0; };
    auto bank2Deposit = [](const TransactionRecord& t) { return t.bankNumber == 2 && t.checkNumber == 0; };
    auto nonBank = [](const TransactionRecord& t) { return t.bankNumber == 0; };
    const long check = firstOf(120, bank1Check);
    const long laterCheck = firstOf(200, bank1Check);
    const long deposit = firstOf(150, bank2Deposit);
    const long other = firstOf(100, nonBank);
    ASSERT_TRUE(check && laterCheck && deposit && other);

    const struct {
        const char* what;
        std::vector<long> changed;  // records changed
        bool amount;                // the amount changed, else a stored balance
        Money by;
        long stopsAt;
    } cases[] = {
        {"a check's amount corrected", {check}, true, 10.00, check},
        {"two amounts corrected", {laterCheck, check}, true, 0.01, check},
        {"a deposit's amount corrected", {deposit}, true, -250.00, deposit},
        {"a stored balance a cent out", {check}, false, 0.01, check},
        {"a non-bank entry's stored balance changed", {other}, false, 100.00, other},
    };
    for (const auto& c : cases) {
        TempDir dir;
        WriteBrokenBooks(dir.path, g.records, c.changed, c.amount, c.by);
        const fs::path journal = dir.path / "register.journal";
        ExportJournal(dir, journal);
        ToolRun run = Hledger(journal, "check");
        EXPECT_NE(run.status, 0) << c.what;
        EXPECT_NE(run.output.find("balance assertion"), std::string::npos) << c.what << "\n" << run.output;
        EXPECT_EQ(StoppedAtRecord(run.output), std::to_string(c.stopsAt)) << c.what << "\n" << run.output;
    }
}

// The demo business's register, when the demo data holds one.
TEST(JournalExport, DemoRegisterPassesEveryAssertion) {
    const fs::path demo(TALLYBOOK_DEMO_DIR);
    if (!fs::exists(demo / "TRANSACT")) GTEST_SKIP() << "data/demo holds no register";
    ASSERT_TRUE(HledgerInstalled()) << kNoHledger;
    TempDir dir;
    for (const char* name : {"CLASS", "BANK", "CONTRACT", "TRANSACT"}) {
        fs::copy_file(demo / name, dir.path / name);
    }
    const fs::path journal = dir.path / "demo.journal";
    const std::string text = ExportJournal(dir, journal, true);
    ToolRun check = Hledger(journal, "check --strict");
    EXPECT_EQ(check.status, 0) << check.output;

    const std::string bytes = ReadBytes(dir.path / "TRANSACT");
    ASSERT_GE(bytes.size(), static_cast<std::size_t>(kTransactionRecordLength));
    TransactionBytes last{};
    const std::size_t records = bytes.size() / kTransactionRecordLength;
    std::copy_n(bytes.begin() + static_cast<long>((records - 1) * kTransactionRecordLength),
                kTransactionRecordLength, last.begin());
    if (last[0] == 0) {
        ASSERT_GE(records, 2u);
        std::copy_n(bytes.begin() + static_cast<long>((records - 2) * kTransactionRecordLength),
                    kTransactionRecordLength, last.begin());
    }
    const TransactionRecord t = DecodeTransaction(last);
    WriteBytes(journal, FullPrecision(text));
    std::map<std::string, std::string> balances = HledgerBalances(journal);
    EXPECT_EQ(AmountValue(balances["assets:bank:First Valley Checking"]), t.bank1Balance);
    EXPECT_EQ(AmountValue(balances["assets:bank:Citizens Savings"]), t.bank2Balance);
}

}  // namespace
}  // namespace tallybook
