// Set-up's screens on small businesses: leaving, mending missing files, refusing texts the files
// cannot hold, the limits on banks and contractors, crowded class menus and the error screen.

#include "setup/set_up.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "setup/setup_fixture.h"
#include "shell/config_files.h"

namespace tallybook::test {
namespace {

namespace fs = std::filesystem;

// A business with every file present: the demo's classes, menu and contractors, two banks.
void WriteDemoBusiness(const TestProgram& t) {
    for (const char* name : {"CLASS", "SCREEN", "company", "CONTRACT"}) t.writeFile(name, ReadDemoFile(name));
    t.writeFile("BANK", DosLines({"2", "\"First Valley Checking\",1234.56,7", "\"Citizens Savings\",0,0"}));
}

std::vector<std::string> FilesIn(const TestProgram& t) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(t.dir.path)) {
        if (e.is_regular_file()) names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SetUp, ZeroOnTheTitleScreenLeavesWithoutTouchingAFile) {
    TestProgram t;
    EXPECT_FALSE(RunSetUp(t, "0"));
    EXPECT_EQ(t.row(1), Padded(" -BYE, nothing was changed."));
    EXPECT_TRUE(FilesIn(t).empty());
}

// (The question itself: setup/golden/new_business_question.txt.)
TEST(SetUp, ANewBusinessDeclinedWritesNothing) {
    TestProgram t;
    EXPECT_FALSE(RunSetUp(t, "xn"));
    EXPECT_EQ(t.row(1), Padded(" -BYE, nothing was written."));
    EXPECT_TRUE(FilesIn(t).empty());
}

TEST(SetUp, MissingFilesAreListedAndWrittenFromStarterValues) {
    TestProgram t;
    t.writeFile("CLASS", ReadDemoFile("CLASS"));
    t.writeFile("BANK", DosLines({"1", "Checking,0,0"}));
    std::string shortMenu;
    for (int i = 1; i <= 11; ++i) shortMenu += "\"line " + std::to_string(i) + "\"\r\n";
    t.writeFile("SCREEN", shortMenu);

    EXPECT_TRUE(RunSetUp(t, "x"));
    EXPECT_EQ(Rows(t, 3, 8),
              " Some files of the business in this directory are missing or incomplete:\n"
              "    " + t.dir.path.string() + "\n"
              "\n"
              "    company   missing: five blank lines\n"
              "    SCREEN    incomplete: the class menu laid out from the classes\n"
              "\n");

    EXPECT_TRUE(RunSetUp(t, "xy"));
    EXPECT_EQ(t.row(1), Padded(" TALLYBOOK-PRO  SET-UP "));
    EXPECT_EQ(t.readFile("company"), DosLines({"\"\"", "\"\"", "\"\"", "\"\"", "\"\""}));
    // The demo's classes lay out as the demo's menu; the incomplete menu is kept as SCREEN.bak.
    EXPECT_EQ(t.readFile("SCREEN"), ReadDemoFile("SCREEN"));
    EXPECT_EQ(t.readFile("SCREEN.bak"), shortMenu);
    EXPECT_EQ(t.readFile("CLASS"), ReadDemoFile("CLASS"));
    EXPECT_EQ(t.readFile("BANK"), DosLines({"1", "Checking,0,0"}));
    EXPECT_EQ(FilesIn(t), (std::vector<std::string>{"BANK", "CLASS", "CONTRACT", "SCREEN", "SCREEN.bak", "company"}));
}

TEST(SetUp, NewClassesBringANewMenuWithThem) {
    TestProgram t;
    t.writeFile("SCREEN", ReadDemoFile("SCREEN"));
    t.writeFile("BANK", DosLines({"1", "Checking,0,0"}));
    t.writeFile("company", ReadDemoFile("company"));
    EXPECT_TRUE(RunSetUp(t, "x"));
    EXPECT_EQ(Rows(t, 6, 7),
              "    CLASS     missing: a short list of starter classes\n"
              "    SCREEN    made for other classes: the class menu laid out from the classes\n");
    EXPECT_TRUE(RunSetUp(t, "xy"));
    EXPECT_EQ(t.readFile("SCREEN.bak"), ReadDemoFile("SCREEN"));
    EXPECT_NE(t.readFile("SCREEN").find("\"   1 Supplies  "), std::string::npos);
}

TEST(SetUp, ATextTheFileCannotHoldIsRefusedWhereItIsTyped) {
    TestProgram t;
    WriteDemoBusiness(t);
    const std::string refused = "xA5<Enter>He said \"hi\", ok<Enter>";
    EXPECT_TRUE(RunSetUp(t, refused));
    EXPECT_EQ(t.row(8), Padded("Enter the Fifth Line (kept in the file, not printed on the forms)."));
    EXPECT_EQ(t.row(9), Padded(">He said \"hi\", ok________________________<"));
    EXPECT_EQ(t.row(11), Padded("A text with a double quote (\") cannot hold a comma or start with \" or a blank."));
    EXPECT_EQ(t.readFile("company"), ReadDemoFile("company"));

    // Mended in the same field, whose cursor stands past the text: the comma is deleted.
    EXPECT_TRUE(RunSetUp(t, refused + "<Left><Left><Left><Left><Del><Enter>"));
    EXPECT_EQ(t.row(11), Padded(""));
    EXPECT_EQ(t.row(7), Padded("5 Fifth line         He said \"hi\" ok"));
    EXPECT_EQ(t.readFile("company"),
              DosLines({"\"Greenleaf Lawn & Garden\"", "\"418 Orchard Road\"", "\"Millbrook, OH 44310\"",
                        "\"34-1876520\"", "He said \"hi\" ok"}));
    EXPECT_EQ(t.readFile("company.bak"), ReadDemoFile("company"));
    LoadCompanyInfo(t.p);
    EXPECT_EQ(t.p.tables.companyInfo[4], "He said \"hi\" ok");
}

// On every screen that asks for a text, a refused text leaves its reason on row 11 alone (the
// row below keeps what it showed) and comes back in the field as it was, the cursor just past it,
// so that Backspace and the other editing keys mend it from there. The text stored is the one
// the field shows, and the reason goes with the answer.
TEST(SetUp, ARefusedTextIsMendedInAFieldThatEditsAsBefore) {
    const std::string quoteAndComma = "A text with a double quote (\") cannot hold a comma or start with \" or a blank.";
    const std::string controlKey = "Control keys such as Tab or Esc cannot be stored; type the text again.";
    const struct {
        const char* name;
        const char* toField;  // from the title screen to the text field
        const char* refused;  // the keys of the text refused, its Enter included
        int refusedLength;
        const char* mend;     // the keys that mend it, up to its Enter
        const char* shown;    // the field as it then stands
        const char* after;    // the keys after the mended text's Enter
        const char* file;
        const char* stored;   // found in the file afterwards
        const std::string& message;
    } cases[] = {
        {"company", "xA1<Enter>", "Rivi\x8a" "re \"Fix-It\" Services, LLC<Enter>", 30,
         "<Bksp><Bksp><Bksp><Bksp><Bksp> LLC", ">Rivi\x8a" "re \"Fix-It\" Services LLC___________<", "", "company",
         "Rivi\x8a" "re \"Fix-It\" Services LLC\r\n", quoteAndComma},
        {"class", "xC6<Enter>", "Rent \"Main\", Annex<Enter>", 18,
         "<Bksp><Bksp><Bksp><Bksp><Bksp><Bksp><Bksp> Annex", ">Rent \"Main\" Annex______<", "<Enter>", "CLASS",
         "\r\nRent \"Main\" Annex,1,0\r\n", quoteAndComma},
        {"bank", "xB1<Enter>", "Citizens \"Valley\", OH<Enter>", 21, "<Bksp><Bksp><Bksp><Bksp>",
         ">Citizens \"Valley\"____<", "", "BANK", "\r\nCitizens \"Valley\",1234.56,7\r\n", quoteAndComma},
        {"contractor", "xD1<Enter>1<Enter>", "<Enter>", 12,
         "<Left><Left><Left><Left><Left><Left><Left><Left><Left><Del><Ins>", ">Ace Plumbing__________________<", "",
         "CONTRACT", "Ace Plumbing                  12 Main St", controlKey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = [&c](const std::string& keys) {
            auto t = std::make_unique<TestProgram>();
            WriteDemoBusiness(*t);
            t->writeFile("CONTRACT", ContractRecord("Ace\tPlumbing", "12 Main St", "Stow, OH 44224", "987-65-4320"));
            EXPECT_TRUE(RunSetUp(*t, keys));
            return t;
        };
        const std::string atField = run(c.toField)->row(12);

        const std::string refused = std::string(c.toField) + c.refused;
        auto t = run(refused);
        EXPECT_EQ(t->row(11), Padded(c.message));
        EXPECT_EQ(t->row(12), atField);
        EXPECT_EQ(t->cursorRow(), 9);
        EXPECT_EQ(t->cursorColumn(), c.refusedLength + 2);

        t = run(refused + c.mend);
        EXPECT_EQ(t->row(9), Padded(c.shown));
        EXPECT_EQ(t->row(11), Padded(c.message));

        t = run(refused + c.mend + "<Enter>" + c.after);
        EXPECT_EQ(t->row(11), Padded(""));
        const std::string file = t->readFile(c.file);
        EXPECT_NE(file.find(c.stored), std::string::npos) << file;
    }
}

// A class name written by hand can be longer than a row: the notice and the question that name
// the class are cut at the end of their row and never run onto the next.
TEST(SetUp, MessagesNamingALongClassFitTheirRow) {
    TestProgram t;
    WriteDemoBusiness(t);
    const std::string longName(75, 'N');
    std::string classes = ReadDemoFile("CLASS");
    classes.replace(classes.find("\"Owner draw\""), 12, "\"" + longName + "\"");
    t.writeFile("CLASS", classes);
    EXPECT_TRUE(RunSetUp(t, "xC14<Enter>"));
    EXPECT_EQ(t.row(3), (" Class 14: " + longName).substr(0, 80));
    EXPECT_EQ(t.row(4), Padded(""));
    EXPECT_TRUE(RunSetUp(t, "xC-1<Enter>"));
    EXPECT_EQ(t.row(8), "Remove class 14, " + longName.substr(0, 57) + "?  Y/N");
    EXPECT_EQ(t.row(9), Padded("Entries already made in this class will show no class name."));
}

// The payer's identification line is printed beside the recipient's number on the 1099 forms;
// at 20 characters or more it would push that number onto a line of its own, so the field takes
// no more than 19.
TEST(SetUp, ThePayersIdentificationLineTakesNineteenCharacters) {
    TestProgram t;
    WriteDemoBusiness(t);
    EXPECT_TRUE(RunSetUp(t, "xA4<Enter>12-3456789 ABCDEFGHIJKLMNOP<Enter>"));
    EXPECT_EQ(t.readFile("company"),
              DosLines({"\"Greenleaf Lawn & Garden\"", "\"418 Orchard Road\"", "\"Millbrook, OH 44310\"",
                        "\"12-3456789 ABCDEFGH\"", "\"(330) 555-0148\""}));
}

TEST(SetUp, TheBankScreenOffersNoSixthBankAndRemovesOnlyTheLast) {
    TestProgram t;
    WriteDemoBusiness(t);
    t.writeFile("BANK", DosLines({"5", "A,1,2", "B,0,0", "C,0,0", "D,0,0", "E,0,0"}));
    EXPECT_TRUE(RunSetUp(t, "xB6<Enter>"));
    EXPECT_EQ(t.row(1), Padded(" Banks  (5 of at most 5)"));
    EXPECT_EQ(Rows(t, 3, 9), "   1 A\n   2 B\n   3 C\n   4 D\n   5 E\n"
                             "Bank number to change  -1 Remove bank 5  0-Return\n>________<\n");

    EXPECT_TRUE(RunSetUp(t, "xB-1<Enter>"));
    EXPECT_EQ(Rows(t, 8, 9), "Remove bank 5, E?  Y/N\nEntries already made on this bank will show no bank name.\n");
    EXPECT_TRUE(RunSetUp(t, "xB-1<Enter>y"));
    EXPECT_EQ(t.readFile("BANK"), DosLines({"4", "\"A\",1,2", "\"B\",0,0", "\"C\",0,0", "\"D\",0,0"}));
    EXPECT_EQ(t.row(8), Padded("Bank number to change, 5 to add a bank  -1 Remove bank 4  0-Return"));
}

// Thirty classes of one kind fill three columns of ten rows; a thirty-first does not fit.
struct CrowdedClassesTest : ::testing::Test {
    TestProgram t;
    std::string menuBefore;
    static constexpr const char* kAddThirtyFirst = "xC31<Enter>Expense class 31<Enter>1<Enter>";
    void SetUp() override {
        WriteDemoBusiness(t);
        std::string classes = "30\r\n";
        for (int i = 1; i <= 30; ++i) classes += "\"Expense class " + std::to_string(i) + "\",1,0\r\n";
        t.writeFile("CLASS", classes);
        menuBefore = "\"hand-written menu\"\r\n";
        for (int i = 2; i <= 12; ++i) menuBefore += "\"\"\r\n";
        t.writeFile("SCREEN", menuBefore);
    }
};

TEST_F(CrowdedClassesTest, SetUpSaysSoAndAsks) {
    EXPECT_TRUE(RunSetUp(t, "xC"));
    EXPECT_EQ(t.row(5), Padded(" The class menu below is SCREEN as written by hand; a change lays it out anew."));
    EXPECT_TRUE(RunSetUp(t, kAddThirtyFirst));
    EXPECT_EQ(Rows(t, 8, 9),
              "The 31 classes do not fit the 12 lines of the class menu with their full names.\n"
              "Cut the names short in the menu (Y), or keep SCREEN as it stands (N)?  Y/N\n");
    EXPECT_NE(t.readFile("CLASS").find("\"Expense class 31\",1,0\r\n"), std::string::npos);
    EXPECT_EQ(t.readFile("SCREEN"), menuBefore);
}

TEST_F(CrowdedClassesTest, KeepingTheMenuLeavesScreenAsItStands) {
    // The answer holds for the rest of the visit: the next class added does not ask again.
    EXPECT_TRUE(RunSetUp(t, std::string(kAddThirtyFirst) + "n32<Enter>Expense class 32<Enter>1<Enter>"));
    EXPECT_EQ(t.readFile("SCREEN"), menuBefore);
    EXPECT_NE(t.readFile("CLASS").find("\"Expense class 32\",1,0\r\n"), std::string::npos);
    EXPECT_EQ(t.row(3), Padded(" Class 32: Expense class 32  (Expense)  (added)"));
    EXPECT_EQ(t.row(5), Padded(" The classes do not fit the class menu: SCREEN below is kept as it stands."));
    EXPECT_EQ(t.row(8), Padded("Class number to change, 33 to add one  -1 Remove class 32  -2 List  0-Return"));
    EXPECT_EQ(t.row(12), Padded("hand-written menu"));
}

TEST_F(CrowdedClassesTest, CuttingTheNamesShortLaysTheMenuOutAgain) {
    EXPECT_TRUE(RunSetUp(t, std::string(kAddThirtyFirst) + "y"));
    EXPECT_EQ(t.row(5), Padded(" The classes fit the class menu below only with their names cut short."));
    EXPECT_EQ(t.readFile("SCREEN.bak"), menuBefore);
    LoadClassMenuText(t.p);
    const auto& menu = t.p.tables.classMenuText;
    EXPECT_EQ(menu[0], "     EXPENSE");
    EXPECT_EQ(menu[4], "   4 Expense class   13 Expense class   22 Expense class   31 Expense class");
    for (int i = 0; i < kClassMenuLines; ++i) EXPECT_EQ(t.row(12 + i), Padded(menu[i]));

    // Removing the class again lets the full names fit: the menu is laid out in full.
    EXPECT_TRUE(RunSetUp(t, "xC-1<Enter>y"));
    LoadClassMenuText(t.p);
    EXPECT_EQ(menu[1], "   1 Expense class 1          11 Expense class 11         21 Expense class 21");
    EXPECT_EQ(t.row(5), Padded(" The class menu below is laid out from the classes (the file SCREEN)."));
}

TEST(SetUp, ChangingAContractorRewritesOnlyItsTextsAndAddingAppends) {
    TestProgram t;
    WriteDemoBusiness(t);
    const std::string before = ReadDemoFile("CONTRACT");
    ASSERT_EQ(before.size(), 4u * 118);
    EXPECT_TRUE(RunSetUp(t, "xD2<Enter>2<Enter>"));
    EXPECT_EQ(Rows(t, 1, 9),
              " Contractor 2\n"
              "\n"
              "1 Name              Dan Kowalski Masonry\n"
              "2 Street            88 Quarry Lane\n"
              "3 City, State, ZIP  Stow, OH 44224\n"
              "4 Tax ID number     987-65-4321\n"
              "  Year total           $1725.50\n"
              "Enter the Street Address.\n"
              ">88 Quarry Lane________________<\n");
    EXPECT_TRUE(RunSetUp(t, "xD2<Enter>2<Enter>90<Enter>0<Enter>5<Enter>Ed's Fencing<Enter><Enter><Enter><Enter>"));
    std::string expected = before;
    expected.replace(118 + 30, 14, "90 Quarry Lane");
    expected += ContractRecord("Ed's Fencing", "", "", "");
    EXPECT_EQ(t.readFile("CONTRACT"), expected);
    EXPECT_EQ(t.row(1), Padded(" Contractor 5"));
    EXPECT_EQ(t.row(8), Padded("Enter the number of the line to change  0-Done"));
}

TEST(SetUp, OneHundredContractorsAreTheMostAndArePagedThrough) {
    TestProgram t;
    WriteDemoBusiness(t);
    std::string contract;
    for (int i = 1; i <= 100; ++i) contract += ContractRecord("Contractor " + std::to_string(i), "", "", "");
    t.writeFile("CONTRACT", contract);
    EXPECT_TRUE(RunSetUp(t, "xD101<Enter>"));
    EXPECT_EQ(t.row(1), Padded(" Contractors  (100 of at most 100)   page 1 of 5"));
    EXPECT_EQ(t.row(8), Padded("Contractor number to change  -1 Next page  0-Return"));
    EXPECT_EQ(t.row(12), Padded(" 1 Contractor 1                         2 Contractor 2"));
    EXPECT_TRUE(RunSetUp(t, "xD-1<Enter>-1<Enter>-1<Enter>-1<Enter>"));
    EXPECT_EQ(t.row(1), Padded(" Contractors  (100 of at most 100)   page 5 of 5"));
    EXPECT_EQ(t.row(13), Padded(" 99 Contractor 99                       100 Contractor 100"));
    EXPECT_EQ(t.readFile("CONTRACT"), contract);
}

TEST(SetUp, AFailureIsReportedAndSetUpStartsAgainFromItsTitle) {
    TestProgram t;
    WriteDemoBusiness(t);
    fs::remove(t.dir.path / "CLASS");
    fs::create_directory(t.dir.path / "CLASS");  // cannot be read as a file
    EXPECT_TRUE(RunSetUp(t, "x"));
    EXPECT_EQ(Rows(t, 7, 9),
              "********  ERROR  ***********\n"
              "PATH/FILE ACCESS ERROR   75  ON LINE  800\n"
              " PRESS ANY KEY TO CONTINUE\n");
    EXPECT_TRUE(RunSetUp(t, "xx"));
    EXPECT_EQ(t.row(1), Padded("                  TALLYBOOK-PRO  SET-UP PROGRAM "));
    EXPECT_FALSE(RunSetUp(t, "xx0"));
    EXPECT_EQ(t.row(1), Padded(" -BYE, nothing was changed."));
}

}  // namespace
}  // namespace tallybook::test
