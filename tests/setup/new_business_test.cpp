// A business created from nothing by set-up's screens, then the program itself run on it.

#include <gtest/gtest.h>

#include "register/register_fixture.h"
#include "setup/setup_fixture.h"
#include "shell/config_files.h"
#include "app/start_up.h"

namespace tallybook::test {
namespace {

// The keys that build the business from set-up's title screen. Screen A takes the company lines.
// Screen B types over starter bank 1 and adds bank 2. Screen C renames class 1 and appends class
// 12 with kind 2. Screen D adds two contractors. Each "0<Enter>" returns from a screen.
constexpr const char* kSetUpKeys =
    "x"  // the title screen
    "y"  // start a new business here
    "A"
    "1<Enter>Greenleaf Lawn, Garden<Enter>"
    "2<Enter>418 Orchard Road<Enter>"
    "3<Enter>Millbrook, OH 44310<Enter>"
    "4<Enter>34-1876520<Enter>"
    "0<Enter>"
    "B"
    "1<Enter>First Valley Checking<Enter>"  // types over the starter name "Checking"
    "2<Enter>Citizens Savings<Enter>"
    "0<Enter>"
    "C"
    "1<Enter>Plants & materials<Enter><Enter>"  // Return keeps the kind
    "12<Enter>Snow removal<Enter>2<Enter>"
    "0<Enter>"
    "D"
    "1<Enter>Ramirez Tree Service<Enter>1207 Elm Street<Enter>Millbrook, OH 44310<Enter>987-65-4320<Enter>"
    "0<Enter>"
    "2<Enter>Dan Kowalski Masonry<Enter>88 Quarry Lane<Enter>Stow, OH 44224<Enter>987-65-4321<Enter>"
    "0<Enter>"
    "0<Enter>"
    "0y";

// The rows the class menu should show: one column for each kind, the added class 12 under REVENUE
// below 8 and 9, and class 0 on the last row after the blank rows.
const std::string kClassMenu[kClassMenuLines] = {
    "     EXPENSE                     REVENUE                     NEITHER",
    "   1 Plants & materials        8 Sales                    10 Owner draw",
    "   2 Rent                      9 Other income             11 Bank transfer",
    "   3 Utilities & phone        12 Snow removal",
    "   4 Insurance",
    "   5 Contract labor",
    "   6 Wages",
    "   7 Office & postage",
    "",
    "",
    "",
    "   0 No class",
};

struct NewBusinessTest : ::testing::Test {
    TestProgram business;
    // Every test in this fixture starts from the files this set-up wrote; if RunSetUp returns
    // true, the failure message shows the screen.
    void SetUp() override { ASSERT_FALSE(RunSetUp(business, kSetUpKeys)) << business.screen(); }
};

TEST_F(NewBusinessTest, SetUpWritesTheFilesInTheProgramsFormats) {
    const std::string command = "    tallybook --data " + business.dir.path.string();
    // The farewell text is followed by 19 newlines that fill the rest of the screen.
    EXPECT_EQ(business.screen(),
              " -BYE. Every change is stored. Start the program with\n" + command + "\n\n" +
                  " Printouts (checks, reports, 1099 forms) go to PRINTER.TXT in the data folder,\n"
                  " as text. To send them to a printer instead, start the program with\n" +
                  command + " --printer '|lp'\n" + std::string(19, '\n'));

    // The lines are quoted, so the comma in the company name stays inside one text; the untouched
    // fifth line is stored as an empty quoted text.
    EXPECT_EQ(business.readFile("company"),
              DosLines({"\"Greenleaf Lawn, Garden\"", "\"418 Orchard Road\"", "\"Millbrook, OH 44310\"",
                        "\"34-1876520\"", "\"\""}));
    // The bank count comes first, then each name with two numbers that start at zero.
    EXPECT_EQ(business.readFile("BANK"),
              DosLines({"2", "\"First Valley Checking\",0,0", "\"Citizens Savings\",0,0"}));
    // The count comes first, then each class with its kind (1 expense, 2 revenue, 3 neither),
    // matching the menu's columns; Snow removal follows the eleven starters as class 12.
    EXPECT_EQ(business.readFile("CLASS"),
              DosLines({"12", "\"Plants & materials\",1,0", "\"Rent\",1,0", "\"Utilities & phone\",1,0",
                        "\"Insurance\",1,0", "\"Contract labor\",1,0", "\"Wages\",1,0",
                        "\"Office & postage\",1,0", "\"Sales\",2,0", "\"Other income\",2,0",
                        "\"Owner draw\",3,0", "\"Bank transfer\",3,0", "\"Snow removal\",2,0"}));
    std::string screen;
    // SCREEN stores every menu row quoted, blank rows included, each ending in CR LF.
    for (const std::string& line : kClassMenu) screen += "\"" + line + "\"\r\n";
    EXPECT_EQ(business.readFile("SCREEN"), screen);
    // CONTRACT holds one record per contractor, back to back in the order they were entered.
    EXPECT_EQ(business.readFile("CONTRACT"),
              ContractRecord("Ramirez Tree Service", "1207 Elm Street", "Millbrook, OH 44310", "987-65-4320") +
                  ContractRecord("Dan Kowalski Masonry", "88 Quarry Lane", "Stow, OH 44224", "987-65-4321"));
}

// Through the program's start-up, its main menu and the transactions sub-menu to a new entry.
constexpr const char* kToNewEntry = "xyAAA";

TEST_F(NewBusinessTest, TheProgramShowsTheClassMenuBanksAndContractorsAsEntered) {
    auto u = ProgramOn(business);
    u->keys(kToNewEntry);
    // The keys enter the description, payee, amount 250, class 5, bank 1 and check 101; then -1 on
    // the contractor field shows the first contractor and the letter x pages to the second.
    u->keys("Tree work<Enter>Ramirez<Enter>250<Enter>5<Enter>1<Enter>101<Enter>-1<Enter>x");
    ASSERT_TRUE(u->run(StartUp));
    // The menu is drawn from screen row 12 down, one row for each line of SCREEN.
    for (int i = 0; i < kClassMenuLines; ++i) EXPECT_EQ(u->row(12 + i), Padded(kClassMenu[i])) << i;
    EXPECT_EQ(u->row(4), Padded("4 Class: 5 Contract labor  Expense"));
    EXPECT_EQ(u->row(5), Padded("5 First Valley Checking"));
    // Paging through the contractors: -1 showed the first, a letter the second.
    EXPECT_EQ(u->row(7), Padded("7 Contractor: 2 Dan Kowalski Masonry"));
    EXPECT_EQ(u->p.contractors.contractorCount, 2);
    // Names are kept padded to 30 characters, and contractors are numbered from 1: "Ramirez Tree
    // Service" is 20 characters plus 10 blanks.
    EXPECT_EQ(u->p.contractors.names[1], "Ramirez Tree Service          ");
    // Banks are also numbered from 1, so index 2 is the bank added second.
    EXPECT_EQ(u->p.tables.banks.bankName[2], "Citizens Savings");
    EXPECT_EQ(u->p.tables.classes.classCount, 12);
    EXPECT_EQ(u->p.tables.classes.entries[12].className, "Snow removal");
    EXPECT_EQ(u->p.tables.classes.entries[12].classKind, 2);

    // The payer lines the 1099 forms print.
    LoadCompanyInfo(u->p);
    // LoadCompanyInfo reads the company file with its quotes removed, keeping the empty fifth
    // line.
    const std::array<std::string, kCompanyLines> company = {
        "Greenleaf Lawn, Garden", "418 Orchard Road", "Millbrook, OH 44310", "34-1876520", ""};
    EXPECT_EQ(u->p.tables.companyInfo, company);
}

TEST_F(NewBusinessTest, AFirstCheckIsStoredWithTheContractorPagedTo) {
    auto u = ProgramOn(business);
    u->keys(kToNewEntry);
    // With only two contractors, a second x pages from 2 back round to 1 before Enter and 0 store
    // the entry.
    u->keys("Tree work<Enter>Ramirez<Enter>250<Enter>5<Enter>1<Enter>101<Enter>-1<Enter>xx<Enter>0<Enter>");
    ASSERT_TRUE(u->run(StartUp));
    EXPECT_EQ(u->p.reg.recordCount, 1);
    TransactionRecord r = StoredRecord(*u, 1);
    EXPECT_EQ(r.classNumber, 5);
    EXPECT_EQ(r.bankNumber, 1);
    EXPECT_EQ(r.checkNumber, 101);
    EXPECT_EQ(r.contractorNumber, 1);  // 1, 2, and round to 1 again
    EXPECT_EQ(r.amount, 250.0);
    // Bank 1 starts at zero, so a 250 check leaves a balance of -250.
    EXPECT_EQ(r.bank1Balance, -250.0);
}

// The contractor typed in set-up gets a 1099 form with the company lines typed there; set-up
// never sets a year total, so the form shows $0.00 until the totals run.
TEST_F(NewBusinessTest, AFirst1099FormPrintsTheContractorTypedInSetUp) {
    auto u = ProgramOn(business);
    u->keys("xyDB1<Enter>");
    ASSERT_TRUE(u->run(StartUp));
    // The payer ID is padded to 19 columns before the recipient's number, and the name is padded
    // to 30; the amount is $0.00.
    const std::string expected =
        "\r\n\r\n\r\n\r\n\r\n"
        "   Greenleaf Lawn, Garden\r\n"
        "   418 Orchard Road\r\n"
        "   Millbrook, OH 44310\r\n"
        "\r\n\r\n"
        "   34-1876520         987-65-4320         \r\n"
        "\r\n"
        "   Ramirez Tree Service          \r\n"
        "\r\n\r\n"
        "   1207 Elm Street                          $0.00\r\n"
        "\r\n"
        "   Millbrook, OH 44310           \r\n"
        "\r\n\r\n\r\n\r\n";
    // printed() returns what went to the printer, with every line ending in CR LF.
    EXPECT_EQ(u->printed(), expected);
}

}  // namespace
}  // namespace tallybook::test
