// Set-up's opening balances (offered while the register is empty) and its close of the year
// (offered once the register holds entries).

#include <gtest/gtest.h>

#include "newyear/opening_balances.h"
#include "register/new_entry.h"
#include "register/register_fixture.h"
#include "setup/setup_fixture.h"

namespace tallybook::test {
namespace {

void WriteBusiness(const TestProgram& t) {
    for (const char* name : {"CLASS", "SCREEN", "company", "CONTRACT"}) t.writeFile(name, ReadDemoFile(name));
    t.writeFile("BANK", DosLines({"2", "\"First Valley Checking\",0,0", "\"Citizens Savings\",0,0"}));
}

TEST(OpeningBalances, StoredAsTheFirstRecordsThatLaterEntriesStartFrom) {
    TestProgram t;
    WriteBusiness(t);
    // The menu offers opening balances; F (the close) is not offered and its key is read past.
    EXPECT_TRUE(RunSetUp(t, "xF"));
    EXPECT_EQ(TrimRight(t.row(11)), "    E - Opening Balances");

    EXPECT_TRUE(RunSetUp(t, "xEn3<Enter>15<Enter>1234.56<Enter>-20<Enter>"));
    EXPECT_EQ(Rows(t, 1, 17),
              " Opening Balances\n"
              "\n"
              " The balance of each bank on the day the books start. They become the first\n"
              " records of the register, deposits of $0.00 that carry the balances, so that\n"
              " every later entry starts from them; no class report counts them.\n"
              "\n"
              "\n"
              " Store these opening balances?  Y/N\n"
              "\n"
              "\n"
              "\n"
              "\n"
              " The books start on 15 Mar\n"
              "    1 First Valley Checking           $1234.56\n"
              "    2 Citizens Savings                 -$20.00\n"
              "\n"
              "\n");
    EXPECT_EQ(t.readFile("TRANSACT"), "");

    EXPECT_TRUE(RunSetUp(t, "xEn3<Enter>15<Enter>1234.56<Enter>-20<Enter>y "));
    EXPECT_EQ(TrimRight(t.row(11)), "    F - Close the Year");
    EXPECT_EQ(t.readFile("TRANSACT"), OpeningBalanceRecords(3, 15, 2, BalancesOnly(1234.56, -20)));

    // An entry made afterwards starts from the opening balances.
    auto program = ProgramOn(t);
    LoadSmallBusiness(program->p);
    RunOnRegister(*program, "Pay<Enter><Enter>25<Enter><Enter>2<Enter>9<Enter><Enter>0<Enter>", NewTransactionEntry);
    const TransactionRecord r = StoredRecord(*program, 3);
    EXPECT_EQ(r.bank1Balance, 1234.56);
    EXPECT_EQ(r.bank2Balance, -45.0);
}

TEST(OpeningBalances, TodayIsTheDefaultAndZeroLeavesWithoutWriting) {
    TestProgram t;
    WriteBusiness(t);
    EXPECT_TRUE(RunSetUp(t, "xE"));
    EXPECT_EQ(TrimRight(t.row(8)), " Do the books start today, 5 Jan?  Y/N");
    EXPECT_TRUE(RunSetUp(t, "xEn0<Enter>"));
    EXPECT_EQ(TrimRight(t.row(11)), "    E - Opening Balances");
    EXPECT_FALSE(std::filesystem::exists(t.dir.path / "TRANSACT") && !t.readFile("TRANSACT").empty());
    EXPECT_TRUE(RunSetUp(t, "xEy100<Enter>0<Enter>y "));
    EXPECT_EQ(t.readFile("TRANSACT"), OpeningBalanceRecords(1, 5, 2, BalancesOnly(100, 0)));
}

// A typed balance is rounded to whole cents as an entry's typed amount is (halves away from zero,
// from the decimal the user typed), and the screen shows what is stored.
TEST(OpeningBalances, TypedBalancesAreRoundedAsEntryAmountsAre) {
    TestProgram t;
    WriteBusiness(t);
    EXPECT_TRUE(RunSetUp(t, "xEn3<Enter>15<Enter>1.005<Enter>-2.675<Enter>"));
    EXPECT_EQ(TrimRight(t.row(14)), "    1 First Valley Checking              $1.01");
    EXPECT_EQ(TrimRight(t.row(15)), "    2 Citizens Savings                  -$2.68");
    EXPECT_TRUE(RunSetUp(t, "xEn3<Enter>15<Enter>1.005<Enter>-2.675<Enter>y "));
    EXPECT_EQ(t.readFile("TRANSACT"), OpeningBalanceRecords(3, 15, 2, BalancesOnly(1.01, -2.68)));
}

TEST(CloseYearScreen, ClosesTheYearFromTheMenu) {
    TestProgram t;
    WriteBusiness(t);
    t.writeFile("TRANSACT", OpeningBalanceRecords(1, 1, 2, BalancesOnly(10, 20)));
    // E is not offered once the register holds entries.
    EXPECT_TRUE(RunSetUp(t, "xE"));
    EXPECT_EQ(TrimRight(t.row(11)), "    F - Close the Year");
    EXPECT_TRUE(RunSetUp(t, "xF1899<Enter>2023<Enter>y"));
    EXPECT_EQ(Rows(t, 1, 16),
              " Close the Year\n"
              "\n"
              " The register, the car log and the payroll checks move into a folder named\n"
              " for the year, with copies of the business's files; the new year starts from\n"
              " the last balances, and every contractor's year total from 0. Checks not yet\n"
              " cleared are asked about by the new year's bank statements.\n"
              "\n"
              "\n"
              "\n"
              "\n"
              "\n"
              " Closed the year 2023 into " + t.dir.path.string() + "/2023; the new year starts\n"
              " from its balances.\n"
              "\n"
              " Press any key to return to the menu.\n"
              "\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(t.dir.path / "2023" / "TRANSACT"));
    // Closing the same year again is refused with its reason.
    EXPECT_TRUE(RunSetUp(t, "x F2023<Enter>y"));
    EXPECT_NE(t.screen().find("exists already"), std::string::npos) << t.screen();
}

}  // namespace
}  // namespace tallybook::test
