// The demo business in data/demo: its CONTRACT and TRANSACT files are what the generators make of
// their readable lists, and every file loads through the program's own loaders.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "../../tools/demo_contract.h"
#include "../../tools/demo_register.h"
#include "contractors/contractor_file.h"
#include "contractors/contractor_menu.h"
#include "shell/config_files.h"
#include "app/start_up.h"
#include "support/harness.h"

namespace tallybook {
namespace {

namespace fs = std::filesystem;
using test::TestProgram;

TEST(DemoData, ShippedContractFileIsTheGeneratedOne) {
    TestProgram t;
    std::string generated = tools::MakeContractFile(test::ReadDemoFile("contractors.txt"));
    t.writeFile("CONTRACT", generated);
    std::string shipped = test::ReadDemoFile("CONTRACT");
    ASSERT_FALSE(shipped.empty());
    EXPECT_EQ(t.readFile("CONTRACT"), shipped)
        << "data/demo/CONTRACT is out of date: build the demo_contract target";
}

TEST(DemoData, GeneratorRefusesWhatTheRecordCannotHold) {
    EXPECT_THROW(tools::MakeContractFile(std::string(31, 'n') + "|s|c|t\n"), std::invalid_argument);
    EXPECT_THROW(tools::MakeContractFile("n|s|c\n"), std::invalid_argument);
    EXPECT_THROW(tools::MakeContractFile("n|s|c|t|12x\n"), std::invalid_argument);
    EXPECT_EQ(tools::MakeContractFile("# comment\r\n\r\nn|s|c|t\r\n").size(), 118u);
}

TEST(DemoData, ShippedRegisterIsTheGeneratedOne) {
    std::string generated = tools::MakeRegisterFile(test::ReadDemoFile("register.txt"));
    std::string shipped = test::ReadDemoFile("TRANSACT");
    ASSERT_FALSE(shipped.empty());
    EXPECT_TRUE(generated == shipped) << "data/demo/TRANSACT is out of date: build the demo_register target";
}

TEST(DemoData, RegisterGeneratorRefusesWhatTheEntryScreensWouldNot) {
    const std::string good = "01/02 | 1 | 0 | N | 13 | 0 | 100.00 | Opening | ";
    EXPECT_EQ(tools::MakeRegisterFile("# comment\r\n\r\n" + good + "\r\n").size(), 80u);
    for (const char* bad : {
             "1/2 | 1 | 0 | N | 13 | 0 | 100.00 | Opening |",            // date
             "13/02 | 1 | 0 | N | 13 | 0 | 100.00 | Opening |",          // month
             "01/02 | 6 | 0 | N | 13 | 0 | 100.00 | Opening |",          // bank
             "01/02 | 1 | 10001 | N | 13 | 0 | 100.00 | Opening |",      // check number
             "01/02 | 0 | 12 | N | 13 | 0 | 100.00 | Opening |",         // non-bank with a number
             "01/02 | 1 | 0 | y | 13 | 0 | 100.00 | Opening |",          // cleared
             "01/02 | 1 | 0 | N | 13 | 101 | 100.00 | Opening |",        // contractor
             "01/02 | 1 | 0 | N | 13 | 0 | 1,00.00 | Opening |",         // amount
             "01/02 | 1 | 0 | N | 13 | 0 | 100.00 |  |",                 // empty description
             "01/02 | 1 | 0 | N | 13 | 0 | 100.00 | dddddddddddddddddddddddddd |",              // 26 characters
             "01/02 | 1 | 0 | N | 13 | 0 | 100.00 | Opening | pppppppppppppppppppppppp",      // 24 characters
             "01/02 | 1 | 0 | N | 13 | 0 | 100.00 | Opening",             // a field missing
         }) {
        EXPECT_THROW(tools::MakeRegisterFile(bad), std::invalid_argument) << bad;
    }
}

// Whole cents of a stored amount, for adding up exactly.
long long Cents(Money m) { return std::llround(m * 100); }

// The demo register reads like a year of books: dated in order, every balance the one before it
// plus a deposit or less a check on its own bank, and what the contractor totals and the bank
// reconciliation need to show their work.
TEST(DemoData, RegisterIsAYearOfBooksWhoseBalancesAddUp) {
    const std::string bytes = test::ReadDemoFile("TRANSACT");
    ASSERT_EQ(bytes.size() % kTransactionRecordLength, 0u);
    const std::size_t count = bytes.size() / kTransactionRecordLength;
    EXPECT_GE(count, 250u);
    long long bank1 = 0;
    long long bank2 = 0;
    int lastDate = 0;
    long long contractorTotal[5] = {};
    bool clearedCheck[3] = {};
    bool openCheck[3] = {};
    int nonBank = 0;
    bool openDepositOnNov30 = false;
    bool openDepositInLateDecember = false;
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE("record " + std::to_string(i + 1));
        TransactionBytes b{};
        std::copy_n(bytes.begin() + static_cast<long>(i) * kTransactionRecordLength, kTransactionRecordLength, b.begin());
        const TransactionRecord t = DecodeTransaction(b);
        const int date = t.month * 100 + t.day;
        EXPECT_GE(date, lastDate);
        lastDate = date;
        ASSERT_TRUE(t.cleared == 'Y' || t.cleared == 'N');
        EXPECT_NE(t.description[0], ' ');
        // Amounts are whole cents, and only checks are ever marked cleared.
        EXPECT_EQ(static_cast<double>(Cents(t.amount)) / 100, t.amount);
        if (t.cleared == 'Y') {
            EXPECT_GT(t.checkNumber, 0);
        }
        const long long change = t.checkNumber == 0 ? Cents(t.amount) : t.checkNumber > 0 ? -Cents(t.amount) : 0;
        if (t.bankNumber == 1) bank1 += change;
        if (t.bankNumber == 2) bank2 += change;
        EXPECT_EQ(Cents(t.bank1Balance), bank1);
        EXPECT_EQ(Cents(t.bank2Balance), bank2);
        EXPECT_GE(bank1, 0);
        EXPECT_GE(bank2, 0);
        if (t.bankNumber == 0) {
            ++nonBank;
            EXPECT_EQ(t.checkNumber, 0);
        }
        // A bank deposit from a contractor is money back: it lowers what was paid.
        const bool refund = t.bankNumber > 0 && t.checkNumber == 0;
        if (t.contractorNumber >= 1 && t.contractorNumber <= 4) {
            contractorTotal[t.contractorNumber] += refund ? -Cents(t.amount) : Cents(t.amount);
        }
        if (t.checkNumber > 0 && t.bankNumber >= 1 && t.bankNumber <= 2) {
            (t.cleared == 'Y' ? clearedCheck : openCheck)[t.bankNumber] = true;
        }
        if (t.checkNumber == 0 && t.bankNumber > 0 && t.cleared == 'N') {
            openDepositOnNov30 = openDepositOnNov30 || date == 1130;
            openDepositInLateDecember = openDepositInLateDecember || date >= 1215;
        }
    }
    // The year's payments to each demo contractor, checks, a refund and a non-bank entry among
    // them (the year totals in CONTRACT are these, see StoredTotalsAreThoseOfTheShippedRegister).
    EXPECT_EQ(contractorTotal[1], 425000);
    EXPECT_EQ(contractorTotal[2], 172550);
    EXPECT_EQ(contractorTotal[3], 96000);
    EXPECT_EQ(contractorTotal[4], 244500);
    EXPECT_TRUE(clearedCheck[1] && clearedCheck[2] && openCheck[1] && openCheck[2]);
    EXPECT_GE(nonBank, 3);
    EXPECT_TRUE(openDepositOnNov30);
    EXPECT_TRUE(openDepositInLateDecember);
    EXPECT_EQ(lastDate, 1229);
}

TEST(DemoData, LoadsThroughTheProgramsLoaders) {
    TestProgram t;
    for (const char* name : {"CLASS", "BANK", "SCREEN", "company", "CONTRACT"}) {
        fs::copy_file(test::DemoDir() / name, t.dir.path / name);
    }
    OpenContractorFile(t.p);
    LoadContractorNames(t.p);
    LoadClassMenuText(t.p);
    LoadBankTable(t.p);
    LoadClassTable(t.p);
    LoadCompanyInfo(t.p);
    const Tables& tables = t.p.tables;

    EXPECT_EQ(t.p.contractors.contractorCount, 4);
    EXPECT_EQ(test::TrimRight(t.p.contractors.names[1]), "Ramirez Tree Service");
    EXPECT_EQ(tables.banks.bankCount, 2);
    EXPECT_EQ(tables.banks.bankName[1], "First Valley Checking");

    ASSERT_EQ(tables.classes.classCount, 14);
    bool kindSeen[4] = {};
    for (int n = 1; n <= tables.classes.classCount; ++n) {
        const ClassEntry& c = tables.classes.entries[n];
        EXPECT_FALSE(c.className.empty()) << n;
        ASSERT_TRUE(c.classKind >= 1 && c.classKind <= 3) << n;
        kindSeen[c.classKind] = true;
        // The class menu lists every class by its number and name.
        bool listed = false;
        for (const std::string& line : tables.classMenuText) {
            listed = listed || line.find(std::to_string(n) + " " + c.className) != std::string::npos;
        }
        EXPECT_TRUE(listed) << c.className;
    }
    EXPECT_TRUE(kindSeen[1] && kindSeen[2] && kindSeen[3]);
    for (const std::string& line : tables.classMenuText) EXPECT_LE(line.size(), 80u) << line;

    EXPECT_EQ(tables.companyInfo[0], "Greenleaf Lawn & Garden");
    EXPECT_EQ(tables.companyInfo[2], "Millbrook, OH 44310");
    // The payer's number stands at column 4 of the 1099 row whose contractor number is at 23.
    EXPECT_LT(tables.companyInfo[3].size(), 19u);
}

// A new user may print the forms before running the totals, so the shipped year totals are the
// ones a totals run over the shipped register stores.
TEST(DemoData, StoredTotalsAreThoseOfTheShippedRegister) {
    if (!fs::exists(test::DemoDir() / "TRANSACT")) GTEST_SKIP() << "no demo register shipped";
    TestProgram t;
    for (const char* name : {"CLASS", "BANK", "SCREEN", "company", "CONTRACT", "TRANSACT"}) {
        fs::copy_file(test::DemoDir() / name, t.dir.path / name);
    }
    t.keys("AAA ");
    EXPECT_FALSE(t.run(ContractorMenu));
    EXPECT_EQ(t.readFile("CONTRACT"), test::ReadDemoFile("CONTRACT"))
        << "set the year totals in data/demo/contractors.txt to those of the register:\n"
        << test::Rows(t, 1, 25);
}

TEST(DemoData, StartsUpToTheMainMenu) {
    TestProgram t;
    for (const char* name : {"CLASS", "BANK", "SCREEN", "company", "CONTRACT"}) {
        fs::copy_file(test::DemoDir() / name, t.dir.path / name);
    }
    t.keys(" y0y");
    EXPECT_FALSE(t.run(StartUp));
    EXPECT_EQ(test::TrimRight(t.row(1)), " -BYE, Have a nice day");
}

// The transactions sub-menu on the demo data counts the whole year.
TEST(DemoData, TheRegisterOpensWithTheYearsEntries) {
    TestProgram t;
    for (const char* name : {"CLASS", "BANK", "SCREEN", "company", "CONTRACT", "TRANSACT"}) {
        fs::copy_file(test::DemoDir() / name, t.dir.path / name);
    }
    t.keys(" yAA");
    EXPECT_TRUE(t.run(StartUp));
    const std::size_t records = fs::file_size(test::DemoDir() / "TRANSACT") / kTransactionRecordLength;
    EXPECT_EQ(test::TrimRight(t.row(1)),
              "Transaction Sub Menu                       Maximum Record Number " + std::to_string(records));
}

}  // namespace
}  // namespace tallybook
