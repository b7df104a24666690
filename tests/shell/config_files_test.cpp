/*
 * Tests the item reader that splits configuration text into comma- and line-separated items, and
 * the loaders that fill the program's tables from the CLASS, BANK, SCREEN and company files. The
 * reader cases run each sample through ReadTextItem or ReadNumberItem until the expected items are
 * used up, then expect one more read to fail with InputPastEnd, which shows no stray item is left.
 * The loader tests write a file into a TestProgram's data directory, call the loader on its
 * Program and inspect Program::tables: layouts, limits on counts, reloads, and missing or
 * cut-short files.
 */
#include "shell/config_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"

namespace tallybook {
namespace {

using test::FailureCode;
using test::TestProgram;

// --- The item reader -------------------------------------------------------------------------

struct TextItemsCase {
    // Names the case in the trace; file is the raw text and items the strings it must yield, in
    // order.
    const char* what;
    std::string file;
    std::vector<std::string> items;
};

TEST(ItemReader, TextItems) {
    const std::vector<TextItemsCase> cases = {
        {"quoted keeps commas and blanks", "\"Tools, small \",next", {"Tools, small ", "next"}},
        {"unquoted ends at comma", "a,b,c", {"a", "b", "c"}},
        {"line ends and commas mixed", "a\r\nb,c\nd", {"a", "b", "c", "d"}},
        {"leading blanks and empty lines passed over", "  a\r\n\r\n   b", {"a", "b"}},
        {"unquoted trailing blanks cut", "Rent   ,Fuel \r\n", {"Rent", "Fuel"}},
        {"empty item between commas", "a,,b", {"a", "", "b"}},
        {"text after closing quote passed over", "\"a\" junk,b", {"a", "b"}},
        {"quote inside unquoted item kept", "Joe's \"best\",b", {"Joe's \"best\"", "b"}},
        {"unclosed quote runs to end of file", "\"a, b", {"a, b"}},
        {"end of file ends an item", "a\r\nlast", {"a", "last"}},
        {"Ctrl-Z ends the file", "a\r\nb\r\n\x1a" "c", {"a", "b"}},
        {"empty quoted item", "\"\"\r\nb", {"", "b"}},
    };
    for (const TextItemsCase& c : cases) {
        SCOPED_TRACE(c.what);
        ItemReader r(c.file);
        for (const std::string& expected : c.items) EXPECT_EQ(ReadTextItem(r), expected);
        // One read past the last expected item must fail, so trailing blanks, line ends or the
        // Ctrl-Z never produce an extra item.
        EXPECT_EQ(FailureCode([&] { ReadTextItem(r); }), errc::InputPastEnd);
    }
}

TEST(ItemReader, LongTextIsCutAt255AndTheNextItemStaysInStep) {
    // Runs once unquoted and once quoted: the first 255 characters are the 250 x's and five y's,
    // the five z's are dropped, and the reader must skip them up to the comma so that "next" is
    // the following item.
    for (const char* quote : {"", "\""}) {
        std::string longText = std::string(250, 'x') + "yyyyyzzzzz";
        std::string file = std::string(quote) + longText + quote + ",next";
        ItemReader r(file);
        EXPECT_EQ(ReadTextItem(r), longText.substr(0, 255));
        EXPECT_EQ(ReadTextItem(r), "next");
    }
}

// A file and the numbers read from it in order; an item that is not a number reads as 0 instead of
// failing.
struct NumberCase {
    const char* file;
    std::vector<double> values;
};

TEST(ItemReader, NumberItems) {
    const std::vector<NumberCase> cases = {
        {"12,-3.5,+4,.5", {12, -3.5, 4, 0.5}},
        {"1.5E2 2D1 1e-1", {150, 20, 0.1}},
        {"1 2\r\n3", {1, 2, 3}},
        {"  3  ,4", {3, 4}},                     // blanks before a comma belong to one delimiter
        {"abc,7", {0, 7}},                       // not a number: 0, and the reader stays in step
        {"12abc,5", {12, 5}},
        {"1E,2", {1, 2}},                        // an exponent letter without digits is not one
        {",9", {0, 9}},                          // an empty item
        {"\"7\",\" 8\",\"x\",2", {7, 8, 0, 2}},  // quoted numbers, as spreadsheets write them
        {"1e999,4", {0, 4}},                     // too large to hold
        {"5", {5}},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.file);
        ItemReader r(c.file);
        // EXPECT_DOUBLE_EQ allows for binary rounding, since 0.1 read from "1e-1" is not exact.
        for (double expected : c.values) EXPECT_DOUBLE_EQ(ReadNumberItem(r), expected);
        EXPECT_EQ(FailureCode([&] { ReadNumberItem(r); }), errc::InputPastEnd);
    }
}

// --- The loaders ------------------------------------------------------------------------------

void ExpectTwoExpenseClasses(const Tables& t) {
    // Entries are indexed from 1; entry 3 is checked empty to show that a file with more items,
    // such as one adding Rent, stores only the two announced classes.
    EXPECT_EQ(t.classes.classCount, 2);
    EXPECT_EQ(t.classes.entries[1].className, "Tools, small");
    EXPECT_EQ(t.classes.entries[1].classKind, 1);
    EXPECT_EQ(t.classes.entries[2].className, "Fuel");
    EXPECT_EQ(t.classes.entries[2].classKind, 1);
    EXPECT_EQ(t.classes.entries[3].className, "");
    EXPECT_EQ(t.classes.entries[3].classKind, 0);
}

TEST(LoadClassTable, SameTableWhateverTheLayout) {
    // Each layout spells the same two expense classes, so line ends, quoting and blanks must not
    // change what is stored: the loader reads by item, not by line.
    const std::vector<std::pair<const char*, std::string>> layouts = {
        {"one class per line, CR LF", "2\r\n\"Tools, small\",1,0\r\nFuel,1,0\r\n"},
        {"one item per line, CR LF", "2\r\n\"Tools, small\"\r\n1\r\n0\r\nFuel\r\n1\r\n0\r\n"},
        {"one item per line, LF only", "2\n\"Tools, small\"\n1\n0\nFuel\n1\n0\n"},
        {"all on one line", "2,\"Tools, small\",1,0,Fuel,1,0"},
        {"end of file ends the last item", "2\r\n\"Tools, small\",1,0\r\nFuel,1,0"},
        {"items after the last are ignored", "2\r\n\"Tools, small\",1,0\r\nFuel,1,0\r\nRent,1,0\r\n"},
        {"spreadsheet export, everything quoted", "\"2\"\r\n\"Tools, small\",\"1\",\"0\"\r\n\"Fuel\",\"1\",\"0\"\r\n"},
        {"hand-edited, blanks after commas", "2\r\n \"Tools, small\" , 1 , 0\r\nFuel , 1, 0\r\n"},
    };
    for (const auto& [what, file] : layouts) {
        SCOPED_TRACE(what);
        // A fresh program per layout, so no table left by an earlier layout can satisfy the
        // checks.
        TestProgram t;
        t.writeFile("CLASS", file);
        LoadClassTable(t.p);
        ExpectTwoExpenseClasses(t.p.tables);
    }
}

TEST(LoadClassTable, KindsAreStoredAsWholeNumbersOnly) {
    TestProgram t;
    // Kinds 2 and 7 are whole numbers and are kept as they are; 1.5 is not whole and is stored as
    // 0.
    t.writeFile("CLASS", "3\r\nA,2,0\r\nB,7,0\r\nC,1.5,0\r\n");
    LoadClassTable(t.p);
    EXPECT_EQ(t.p.tables.classes.entries[1].classKind, 2);
    EXPECT_EQ(t.p.tables.classes.entries[2].classKind, 7);  // no label, no total
    EXPECT_EQ(t.p.tables.classes.entries[3].classKind, 0);  // not a kind: no label either
}

TEST(LoadClassTable, ReloadReplacesTheWholeTable) {
    TestProgram t;
    t.writeFile("CLASS", "3\r\nA,1,0\r\nB,2,0\r\nC,3,0\r\n");
    LoadClassTable(t.p);
    // The second file is shorter: entries 2 and 3 must be cleared, not left holding B and C from
    // the first load.
    t.writeFile("CLASS", "1\r\nZ,2,0\r\n");
    LoadClassTable(t.p);
    EXPECT_EQ(t.p.tables.classes.classCount, 1);
    EXPECT_EQ(t.p.tables.classes.entries[1].className, "Z");
    EXPECT_EQ(t.p.tables.classes.entries[2].className, "");
    EXPECT_EQ(t.p.tables.classes.entries[3].classKind, 0);
}

TEST(LoadClassTable, CountOfZeroOrLessGivesAnEmptyTable) {
    // A count of 0, a negative count and a count that is not a number (read as 0) all give an
    // empty table; class A in the -3 file is not stored.
    for (const char* file : {"0\r\n", "-3\r\nA,1,0\r\n", "x\r\n"}) {
        SCOPED_TRACE(file);
        TestProgram t;
        // A stale entry is planted first, so the test shows the load clears it instead of merely
        // storing nothing.
        t.p.tables.classes.classCount = 1;
        t.p.tables.classes.entries[1] = {"Old", 1};
        t.writeFile("CLASS", file);
        LoadClassTable(t.p);
        EXPECT_EQ(t.p.tables.classes.classCount, 0);
        EXPECT_EQ(t.p.tables.classes.entries[1].className, "");
    }
}

TEST(LoadClassTable, ClassesAbove100AreReadPastAndNotStored) {
    TestProgram t;
    std::string file = "102\r\n";
    // Builds 102 classes named Class 1 to Class 102, two more than the 100 entries the table
    // keeps.
    for (int n = 1; n <= 102; ++n) file += "Class " + std::to_string(n) + ",1,0\r\n";
    t.writeFile("CLASS", file);
    LoadClassTable(t.p);
    EXPECT_EQ(t.p.tables.classes.classCount, 100);
    EXPECT_EQ(t.p.tables.classes.entries[100].className, "Class 100");

    // The announced entries must still all be there.
    t.writeFile("CLASS", file.substr(0, file.rfind("Class 102")));
    EXPECT_EQ(FailureCode([&] { LoadClassTable(t.p); }), errc::InputPastEnd);
}

TEST(LoadBankTable, NamesAndCountWithAtMostFiveBanks) {
    TestProgram t;
    // Only names and the count are checked; the two numbers after each name are not asserted here.
    t.writeFile("BANK", "3\r\n\"First Valley\",0,0\r\nSavings,12.5,1\r\nPetty cash,0,0\r\n");
    LoadBankTable(t.p);
    EXPECT_EQ(t.p.tables.banks.bankCount, 3);
    EXPECT_EQ(t.p.tables.banks.bankName[1], "First Valley");
    EXPECT_EQ(t.p.tables.banks.bankName[2], "Savings");
    EXPECT_EQ(t.p.tables.banks.bankName[3], "Petty cash");

    // Seven banks are announced; the count stops at 5, and bank 5 still holds its own name.
    std::string seven = "7\r\n";
    for (int n = 1; n <= 7; ++n) seven += "Bank " + std::to_string(n) + ",0,0\r\n";
    t.writeFile("BANK", seven);
    LoadBankTable(t.p);
    EXPECT_EQ(t.p.tables.banks.bankCount, 5);
    EXPECT_EQ(t.p.tables.banks.bankName[5], "Bank 5");
}

// Each line is quoted so its two leading blanks survive, since an unquoted item loses them.
std::string Lines(int count) {
    std::string file;
    for (int i = 1; i <= count; ++i) file += "\"  line " + std::to_string(i) + "\"\r\n";
    return file;
}

TEST(LoadClassMenuText, TwelveLinesOfThirteenAreLoadedElevenAreTooFew) {
    TestProgram t;
    t.writeFile("SCREEN", Lines(13));
    LoadClassMenuText(t.p);
    EXPECT_EQ(t.p.tables.classMenuText[0], "  line 1");
    // Twelve lines are stored, classMenuText[0] to [11]; the thirteenth line is not checked.
    EXPECT_EQ(t.p.tables.classMenuText[11], "  line 12");

    // Eleven lines are one short of the twelve the loader needs.
    t.writeFile("SCREEN", Lines(11));
    EXPECT_EQ(FailureCode([&] { LoadClassMenuText(t.p); }), errc::InputPastEnd);
    EXPECT_EQ(t.p.tables.classMenuText[11], "  line 12");  // the table is left as it was
}

TEST(LoadCompanyInfo, ReadAfreshEachTime) {
    TestProgram t;
    t.writeFile("company", "Greenleaf, Inc.\r\n418 Orchard Road\r\nMillbrook OH\r\n34-1876520\r\nx\r\n");
    LoadCompanyInfo(t.p);
    EXPECT_EQ(t.p.tables.companyInfo[0], "Greenleaf");  // unquoted: the comma ends the item
    EXPECT_EQ(t.p.tables.companyInfo[1], "Inc.");
    // Quoted, the name stays one item, and the load replaces every entry set from the first file;
    // the fifth line "x" lands in entry 4.
    t.writeFile("company", "\"Greenleaf, Inc.\"\r\n418 Orchard Road\r\nMillbrook OH\r\n34-1876520\r\nx\r\n");
    LoadCompanyInfo(t.p);
    EXPECT_EQ(t.p.tables.companyInfo[0], "Greenleaf, Inc.");
    EXPECT_EQ(t.p.tables.companyInfo[3], "34-1876520");
    EXPECT_EQ(t.p.tables.companyInfo[4], "x");
}

TEST(ConfigFiles, MissingOrShortFilesAreReported) {
    // Each loader must fail with FileNotFound when its file is absent, and with InputPastEnd when
    // its file ends before all the expected items are read.
    struct Case {
        const char* name;
        void (*load)(Program&);
        const char* shortContent;
    };
    const Case cases[] = {
        {"CLASS", LoadClassTable, "2\r\nA,1,0\r\nB,1"},
        {"BANK", LoadBankTable, "1\r\nA,0"},
        {"SCREEN", LoadClassMenuText, ""},
        {"company", LoadCompanyInfo, "a\r\nb\r\nc\r\nd\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        EXPECT_EQ(FailureCode([&] { c.load(t.p); }), errc::FileNotFound);
        t.writeFile(c.name, c.shortContent);
        EXPECT_EQ(FailureCode([&] { c.load(t.p); }), errc::InputPastEnd);
    }
}

}  // namespace
}  // namespace tallybook
