#include "contractors/contractor_totals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contractors/contractor_fixture.h"
#include "contractors/contractor_menu.h"
#include "contractors/form_1099.h"
#include "app/main_menu.h"

namespace tallybook::test {
namespace {

// The stored year total of contractor record n.
double StoredTotal(const std::string& file, int n) {
    return MbfToDouble(reinterpret_cast<const unsigned char*>(file.data()) + (n - 1) * 118 + 110);
}

struct TotalsTest : ::testing::Test {
    TestProgram t;
    // The totals run as chosen from the contractor sub-menu, register on drive A.
    bool RunTotals(std::string_view afterListing = "") {
        t.keys("AAA");
        t.keys(afterListing);
        return t.run(ContractorMenu);
    }
};

TEST_F(TotalsTest, StoresTheSumOfEveryEntryAndChangesNothingElse) {
    const std::string before = ThreeContractors();
    t.writeFile("CONTRACT", before);
    t.writeFile("TRANSACT", Register());

    EXPECT_TRUE(RunTotals());  // waits for a key after the list
    EXPECT_EQ(t.cursorRow(), 11);

    // Each write is on disk while the program waits for the key.
    const std::string after = t.readFile("CONTRACT");
    ASSERT_EQ(after.size(), before.size());
    for (int n = 1; n <= 3; ++n) {
        const std::size_t start = static_cast<std::size_t>(n - 1) * 118;
        EXPECT_EQ(after.substr(start, 110), before.substr(start, 110)) << n;
    }
    EXPECT_DOUBLE_EQ(StoredTotal(after, 1), 50.50);    // 100.25 - 50.50 refunded + 0.75 (a negative refund)
    EXPECT_DOUBLE_EQ(StoredTotal(after, 2), 1025.00);  // 19.99 + 1000.01 + 5
    EXPECT_EQ(StoredTotal(after, 3), 0.0);             // no payments: the stale total is replaced
    EXPECT_EQ(t.readFile("TRANSACT"), Register());

    // A second run recomputes from the register: the same bytes again, nothing added.
    EXPECT_TRUE(RunTotals());
    EXPECT_EQ(t.readFile("CONTRACT"), after);
}

TEST_F(TotalsTest, AnyKeyEndsTheListButOneTypedDuringTheRunDoesNot) {
    t.writeFile("CONTRACT", ThreeContractors());
    t.writeFile("TRANSACT", Register());
    EXPECT_TRUE(RunTotals("{x}"));  // typed while the register was read: still waiting
    EXPECT_EQ(t.row(10), Padded(" Press any key to continue "));

    TestProgram again;
    again.writeFile("CONTRACT", ThreeContractors());
    again.keys("AAA<Left>");
    EXPECT_FALSE(again.run(ContractorMenu));  // back towards the main menu
}

// Thirty contractors: the list runs past the top of the screen, and the scroll keys show all of
// it, from the sub-menu and the drive question above it, before the key that ends the run. Any
// other key puts the screen back and ends it.
TEST_F(TotalsTest, ALongListCanBeReadWholeBeforeTheKey) {
    std::string contract;
    for (int i = 1; i <= 30; ++i) contract += ContractorBytes("Contractor " + std::to_string(i), "", "", "", 0);
    t.writeFile("CONTRACT", contract);
    t.writeFile("TRANSACT", Register());
    const struct {
        const char* keys;
        const char* row1;
        const char* row24;
    } cases[] = {
        {"", "Contractor 8                                     $0.00", " Press any key to continue"},
        {"<Home>", " Which Disk Drive is the TRANSACT file on",
         " Lines 1-23 of 37   Up Down PgUp PgDn Home End"},
        {"<Up>", "Contractor 9                                     $0.00",
         " Lines 15-37 of 37   Up Down PgUp PgDn Home End"},
        {"<Home><Down><Down>", "     A - Default Disk Drive", " Lines 3-25 of 37   Up Down PgUp PgDn Home End"},
        {"<Home><End>", "Contractor 8                                     $0.00", " Press any key to continue"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        TestProgram run;
        run.writeFile("CONTRACT", contract);
        run.writeFile("TRANSACT", Register());
        run.keys("AAA");
        run.keys(c.keys);
        EXPECT_TRUE(run.run(ContractorMenu));
        EXPECT_EQ(TrimRight(run.row(1)), c.row1);
        EXPECT_EQ(TrimRight(run.row(24)), c.row24);
        if (std::string(c.keys).empty()) continue;
        // While scrolled back the question stays on the bottom row.
        if (std::string(c.keys) != "<Home><End>") {
            EXPECT_EQ(TrimRight(run.row(25)), " Press any key to continue");
        }
    }
    // Any other key, scrolled back or not, puts the screen back and ends the run.
    EXPECT_FALSE(RunTotals("<Home>x"));
    EXPECT_EQ(TrimRight(t.row(24)), " Press any key to continue");
    EXPECT_EQ(StoredTotal(t.readFile("CONTRACT"), 4), 77.0);
}

TEST_F(TotalsTest, EmptyContractorFileListsNothingAndStillWaits) {
    t.writeFile("TRANSACT", Register());
    EXPECT_TRUE(RunTotals());
    EXPECT_EQ(Rows(t, 7, 8), " Press any key to continue\n\n");
    EXPECT_EQ(t.readFile("CONTRACT"), "");
}

// Contractor numbers end at 100: record 101 of a longer file is neither listed nor written, and
// the list scrolls up the screen.
TEST_F(TotalsTest, RecordsAbove100StayAsTheyAre) {
    std::string contract;
    for (int n = 1; n <= 101; ++n) {
        contract += ContractorBytes("Contractor " + std::to_string(n), "", "", "", 7);
    }
    t.writeFile("CONTRACT", contract);
    t.writeFile("TRANSACT", TransactionBytes({1, 2, "Hundredth", 12.5, 100, 1, 5}) +
                                TransactionBytes({1, 2, "Beyond", 40, 101, 1, 6}));
    EXPECT_TRUE(RunTotals());

    const std::string after = t.readFile("CONTRACT");
    ASSERT_EQ(after.size(), contract.size());
    EXPECT_EQ(after.substr(100 * 118), contract.substr(100 * 118));
    EXPECT_EQ(StoredTotal(after, 100), 12.5);
    EXPECT_EQ(StoredTotal(after, 99), 0.0);
    EXPECT_EQ(Rows(t, 22, 25), Field("Contractor 99", 42) + "       $0.00\n" +
                                   Field("Contractor 100", 42) + "      $12.50\n" +
                                   " Press any key to continue\n\n");
}

// What each entry adds: a check or a non-bank payment its amount; a bank deposit carrying a
// contractor number is money back from that contractor and is taken off; a voided check (a bank
// entry numbered below 0) paid no one. A non-bank entry is never a void or a refund, whatever
// check number it carries from the entry before it. The 1099 form prints what was paid.
TEST_F(TotalsTest, RefundsCountNegatedAndVoidsNotAtAll) {
    t.writeFile("CONTRACT", ThreeContractors());
    WriteCompany(t, "34-1876520");
    t.writeFile("TRANSACT", TransactionBytes({1, 3, "Pipe repair", 595, 1, 1, 101}) +
                                TransactionBytes({1, 4, "Overcharge refunded", 35, 1, 1, 0}) +
                                TransactionBytes({1, 5, "VOID, spoiled check", 400, 1, 1, -102}) +
                                TransactionBytes({1, 6, "VOID on savings", 30, 2, 2, -7}) +
                                TransactionBytes({1, 7, "Wiring, paid cash", 60, 2, 0, -102}) +
                                TransactionBytes({1, 8, "Fuse, paid cash", 15, 2, 0, 0}) +
                                TransactionBytes({1, 9, "Deposit back", 10, 2, 2, 0}) +
                                TransactionBytes({1, 10, "Third bank refund", 5, 2, 3, 0}));
    EXPECT_FALSE(RunTotals(" "));
    const std::string after = t.readFile("CONTRACT");
    EXPECT_EQ(StoredTotal(after, 1), 560.0);
    EXPECT_EQ(StoredTotal(after, 2), 60.0);  // 60 + 15 - 10 - 5
    t.keys("B1<Enter>");
    EXPECT_TRUE(t.run(ContractorMenu));
    const std::string lines = PrintedLines(t);
    EXPECT_NE(lines.find("        $560.00\n"), std::string::npos) << lines;
}

// The forms print what the last totals run stored.
TEST_F(TotalsTest, FormsPrintTheTotalsTheRunStored) {
    t.writeFile("CONTRACT", ThreeContractors());
    t.writeFile("TRANSACT", Register());
    WriteCompany(t, "34-1876520");
    EXPECT_FALSE(RunTotals(" "));
    t.keys("B2<Enter>");
    EXPECT_TRUE(t.run(ContractorMenu));
    const std::string lines = PrintedLines(t);
    EXPECT_NE(lines.find("\n   " + Field("88 Quarry Lane", 30) + "        $1025.00\n"), std::string::npos)
        << lines;
}

// ---- The sub-menu ------------------------------------------------------------------------------

constexpr const char* kSubMenu =
    " Contractor Sub Menu\n"
    "\n"
    "  0 - Return\n"
    "  A - Total payments to each contractor\n"
    "  B - Print 1099 Tax Forms\n";

TEST(ContractorMenu, ShowsItsChoicesAndRefusesOtherKeys) {
    TestProgram t;
    t.keys("Cc1[<Esc><Tab><Left>");
    EXPECT_TRUE(t.run(ContractorMenu));
    EXPECT_EQ(t.screen(), std::string(kSubMenu) + std::string(20, '\n'));
    EXPECT_EQ(t.row(4), Padded("  A - Total payments to each contractor "));
    EXPECT_EQ(t.row(5), Padded("  B - Print 1099 Tax Forms "));
    EXPECT_EQ(t.cursorRow(), 6);
    EXPECT_EQ(t.cursorColumn(), 1);
    EXPECT_TRUE(t.cursorVisible());
}

struct MenuCase {
    const char* keys;
    bool returned;          // the sub-menu went back to the main menu
    const char* firstRow;   // row 1 afterwards, for a choice that leads on
};

TEST(ContractorMenu, ZeroOrEnterReturnsAndLettersLeadOn) {
    const MenuCase cases[] = {
        {"0", true, " Contractor Sub Menu "},
        {"<Enter>", true, " Contractor Sub Menu "},
        {"a", false, " Which Disk Drive is the TRANSACT file on "},
        {"A", false, " Which Disk Drive is the TRANSACT file on "},
        {"b", false, " Print 1099 Forms  Make Sure Your Printer is ready with the forms in place."},
        {"B", false, " Print 1099 Forms  Make Sure Your Printer is ready with the forms in place."},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.keys);
        TestProgram t;
        WriteCompany(t, "34-1876520");
        t.keys(c.keys);
        EXPECT_EQ(t.run(ContractorMenu), !c.returned);
        EXPECT_EQ(t.row(1), Padded(c.firstRow));
    }
}

TEST(ContractorMenu, MainMenuChoiceDLeadsHereAndBackWithFilesClosed) {
    TestProgram t;
    WriteCompany(t, "34-1876520");
    t.keys("d");
    EXPECT_TRUE(t.run(MainMenu));
    EXPECT_EQ(t.screen(), std::string(kSubMenu) + std::string(20, '\n'));

    TestProgram back;
    WriteCompany(back, "34-1876520");
    back.keys("DB0<Enter>");
    EXPECT_TRUE(back.run(MainMenu));
    EXPECT_EQ(back.row(1), Padded(" TALLYBOOK-PRO "));
    EXPECT_FALSE(IsOpen(back.p.platform.files.contract));
}

}  // namespace
}  // namespace tallybook::test
