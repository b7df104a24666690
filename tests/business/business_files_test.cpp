/*
 * Tests the set-up writers and readers for the business files on drive A: the company, BANK, CLASS
 * and SCREEN files. Each writer puts one item per line with DOS line ends, and the program's own
 * loaders must read the result back. Figures read from existing files must be written back with
 * their text unchanged. Failures must carry the same codes as the loaders, and ReplaceTextFile
 * must keep a .bak copy and leave nothing half written.
 */
#include "business/business_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/text_file.h"
#include "shell/config_files.h"
#include "support/harness.h"

namespace tallybook {
namespace {

using test::FailureCode;
using test::TestProgram;

// Path of the company file inside the test's temporary directory.
std::string Company(const TestProgram& t) { return (t.dir.path / "company").string(); }

TEST(BusinessFiles, FilesAreWrittenInTheItemFormatWithDosLineEnds) {
    TestProgram t;
    const Drives& a = t.p.platform.drives;
    std::vector<BankItem> banks(1);
    banks[0].bankName = "First Valley Checking";
    ClassMenuLines menu;
    menu[0] = "     EXPENSE";
    menu[11] = "   0 No class";
    WriteCompanyFile(a, {"Greenleaf Lawn & Garden", "418 Orchard Road", "Millbrook, OH 44310", "34-1876520", ""});
    WriteBankFile(a, banks);
    // The expected CLASS text shows that a name holding a quote is written bare while the others
    // are quoted, and that the expense and revenue kinds are written as 1 and 2.
    WriteClassFile(a, {MakeClassItem("Office, postage", kExpenseClass), MakeClassItem("5\" pipe", kExpenseClass),
                       MakeClassItem("Sales", kRevenueClass)});
    WriteClassMenuFile(a, menu);

    EXPECT_EQ(t.readFile("company"),
              "\"Greenleaf Lawn & Garden\"\r\n\"418 Orchard Road\"\r\n\"Millbrook, OH 44310\"\r\n"
              "\"34-1876520\"\r\n\"\"\r\n");
    EXPECT_EQ(t.readFile("BANK"), "1\r\n\"First Valley Checking\",0,0\r\n");
    EXPECT_EQ(t.readFile("CLASS"), "3\r\n\"Office, postage\",1,0\r\n5\" pipe,1,0\r\n\"Sales\",2,0\r\n");
    std::string screen = "\"     EXPENSE\"\r\n";
    // SCREEN always holds twelve lines, so the ten menu entries left unset are written as empty
    // quoted strings between entries 0 and 11.
    for (int i = 0; i < 10; ++i) screen += "\"\"\r\n";
    EXPECT_EQ(t.readFile("SCREEN"), screen + "\"   0 No class\"\r\n");

    // The program's own loaders read back what was written.
    LoadCompanyInfo(t.p);
    LoadBankTable(t.p);
    LoadClassTable(t.p);
    LoadClassMenuText(t.p);
    // companyInfo and classMenuText are indexed from 0, while the bank and class tables start at
    // 1.
    EXPECT_EQ(t.p.tables.companyInfo[2], "Millbrook, OH 44310");
    EXPECT_EQ(t.p.tables.companyInfo[4], "");
    EXPECT_EQ(t.p.tables.banks.bankCount, 1);
    EXPECT_EQ(t.p.tables.banks.bankName[1], "First Valley Checking");
    EXPECT_EQ(t.p.tables.classes.classCount, 3);
    EXPECT_EQ(t.p.tables.classes.entries[1].className, "Office, postage");
    EXPECT_EQ(t.p.tables.classes.entries[2].className, "5\" pipe");
    EXPECT_EQ(t.p.tables.classes.entries[3].classKind, 2);
    EXPECT_EQ(t.p.tables.classMenuText[0], "     EXPENSE");
    EXPECT_EQ(t.p.tables.classMenuText[11], "   0 No class");
}

TEST(BusinessFiles, FiguresTheProgramReadsPastGoBackAsTheyWere) {
    TestProgram t;
    // The line ends are bare LF, and the first item has spaces around its balance. After the
    // rewrite, " 1234.56 " comes back as 1234.56, while 1.5E+03 and the quoted "0" keep their
    // exact text.
    t.writeFile("BANK", "2\nFirst, 1234.56 ,-7\n\"Second\",1.5E+03,\"0\"\n");
    // Items spread over lines and run together, a kind written with a fraction, and more
    // classes than the program's table holds: set-up keeps every one of them.
    std::string classes = "102\n\"Rent, shop\",1,12.50\nSales\n2\n0\n";
    // Classes 3 to 102 run together on a single line, with no line break between items.
    for (int n = 3; n <= 102; ++n) classes += "C" + std::to_string(n) + ",3,0,";
    t.writeFile("CLASS", classes);
    const Drives& a = t.p.platform.drives;
    std::vector<BankItem> banks = ReadBankFile(a);
    const std::vector<ClassItem> classItems = ReadClassFile(a);
    ASSERT_EQ(banks.size(), 2u);
    ASSERT_EQ(classItems.size(), 102u);
    EXPECT_EQ(banks[0].bankName, "First");
    EXPECT_EQ(ClassKindOf(classItems[1]), kRevenueClass);

    banks[1].bankName = "Savings";
    WriteBankFile(a, banks);
    WriteClassFile(a, classItems);
    EXPECT_EQ(t.readFile("BANK"), "2\r\n\"First\",1234.56,-7\r\n\"Savings\",1.5E+03,\"0\"\r\n");
    const std::string written = t.readFile("CLASS");
    EXPECT_TRUE(written.starts_with("102\r\n\"Rent, shop\",1,12.50\r\n\"Sales\",2,0\r\n\"C3\",3,0\r\n"));
    EXPECT_NE(written.find("\"C102\",3,0\r\n"), std::string::npos);
    // The .bak copy holds the CLASS text exactly as it was before the rewrite.
    EXPECT_EQ(t.readFile("CLASS.bak"), classes);
}

TEST(BusinessFiles, ReadersFailLikeTheProgramsLoaders) {
    TestProgram t;
    const Drives& a = t.p.platform.drives;
    // No BANK file exists yet, so reading it fails with 53, the code the splash reports as FILE
    // NOT FOUND.
    EXPECT_EQ(FailureCode([&] { ReadBankFile(a); }), 53);
    t.writeFile("CLASS", "3\r\n\"Rent\",1,0\r\n\"Sales\",2,0\r\n");
    // The count line promises 3 classes but only 2 follow; the reader fails rather than returning
    // a short list.
    EXPECT_EQ(FailureCode([&] { ReadClassFile(a); }), 62);
    // Only eleven lines are given where SCREEN needs twelve.
    t.writeFile("SCREEN", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\nj\r\nk\r\n");
    EXPECT_EQ(FailureCode([&] { ReadClassMenuFile(a); }), 62);
}

TEST(ReplaceTextFile, KeepsThePreviousVersionAsBakAndLeavesNoTemporaryFile) {
    TestProgram t;
    // The first write has no earlier file to keep, so no .bak appears.
    ReplaceTextFile(Company(t), "first\r\n");
    EXPECT_EQ(t.readFile("company"), "first\r\n");
    EXPECT_FALSE(std::filesystem::exists(t.dir.path / "company.bak"));

    ReplaceTextFile(Company(t), "second\r\n");
    ReplaceTextFile(Company(t), "third\r\n");
    EXPECT_EQ(t.readFile("company"), "third\r\n");
    EXPECT_EQ(t.readFile("company.bak"), "second\r\n");

    // Writing the same text again changes nothing, so the .bak keeps the version before.
    ReplaceTextFile(Company(t), "third\r\n");
    EXPECT_EQ(t.readFile("company.bak"), "second\r\n");
    EXPECT_FALSE(std::filesystem::exists(t.dir.path / "company.tmp"));
}

TEST(ReplaceTextFile, AFailedWriteLeavesTheFileAsItWas) {
    TestProgram t;
    t.writeFile("company", "kept\r\n");
    // A directory in the place of the temporary file: the write cannot start.
    std::filesystem::create_directory(t.dir.path / "company.tmp");
    // The failure is raised before the existing company file is touched.
    EXPECT_NE(FailureCode([&] { ReplaceTextFile(Company(t), "new\r\n"); }), 0);
    EXPECT_EQ(t.readFile("company"), "kept\r\n");
}

}  // namespace
}  // namespace tallybook
