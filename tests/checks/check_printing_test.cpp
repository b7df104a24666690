#include "checks/check_printing.h"

#include <gtest/gtest.h>

#include "register/new_entry.h"
#include "register/register_fixture.h"
#include "register/view_transaction.h"
#include "formats/number_format.h"

namespace tallybook::test {
namespace {

// The 42 lines of the worked example check (1,234.56 to ACME SUPPLY on 5 Jan 1987), given the
// description and payee as the check prints them.
std::string ExampleCheck(const std::string& description, const std::string& payee, const std::string& street = "",
                         const std::string& city = "") {
    std::vector<std::string> lines(42);
    lines[4] = description + "    $1234.56";
    lines[31] = std::string(64, ' ') + "*****$1234.56**";
    lines[32] = std::string(49, ' ') + " 5 Jan 1987 ";
    lines[33] = "    ---- One Thousand  Two Hundred Thirty Four Dollars and 56 Cents----";
    lines[35] = "        " + payee;
    lines[36] = "        " + street;
    lines[37] = "        " + city;
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}

struct CheckTest : ::testing::Test {
    TestProgram t;

    void SetUp() override {
        LoadSmallBusiness(t.p);
        t.p.today = TodayDate{5, 1, 1987};
        WriteRegister(t, {MakeTransaction(1, 2, "Opening", "", 0, 0, 1, 0, 5000, 20),
                          MakeTransaction(1, 5, "Supplies", "ACME SUPPLY", 1234.56, 2, 1, 101, 3765.44, 20)});
    }

    bool NewEntry(std::string_view keys) {
        return RunOnRegister(t, keys, NewTransactionEntry);
    }

    bool View(std::string_view keys) {
        return RunOnRegister(t, keys, ViewTransaction);
    }
};

constexpr const char* kExampleEntry = "Supplies<Enter>ACME SUPPLY<Enter>1234.56<Enter>2<Enter>1<Enter>102<Enter><Enter>";

TEST_F(CheckTest, WorkedExampleFromNewEntryReturnsToTheChangesPrompt) {
    NewEntry(std::string(kExampleEntry) + "-2<Enter>yn<Enter><Enter>");
    EXPECT_EQ(t.printed(), ExampleCheck("Supplies", "ACME SUPPLY"));
    EXPECT_EQ(TrimRight(t.row(8)), "Changes? 0-None or enter number to change  -1 Abort Entry  -2 Print Check");
    EXPECT_EQ(t.p.reg.recordCount, 2);  // nothing written without a new check number
}

TEST_F(CheckTest, WorkedExampleFromTheViewRedrawsTheRecord) {
    View("2<Enter>Eyn12 Main St<Enter>Springfield<Enter>");
    EXPECT_EQ(t.printed(), ExampleCheck("Supplies                 ", "ACME SUPPLY            ", "12 Main St",
                                        "Springfield"));
    EXPECT_EQ(TrimRight(t.row(1)), "Supplies                                         Jan 5 Record Number 2");
    EXPECT_EQ(TrimRight(t.row(10)), "  A -  Read Next Record  B - Back D - Print on Paper  E- Print Check");
}

TEST_F(CheckTest, QuestionsStandInThePromptArea) {
    View("2<Enter>Ey");
    EXPECT_EQ(TrimRight(t.row(8)), " Do you want to print a check  Y/N");
    EXPECT_EQ(TrimRight(t.row(9)), " Do you want to change the check number  Y/N");
    View("2<Enter>Eyn");
    EXPECT_EQ(TrimRight(t.row(8)), " Enter Street Address.  Just press return for none.");
    EXPECT_EQ(TrimRight(t.row(9)), ">______________________________<");
}

TEST_F(CheckTest, DecliningPrintsNothingAndReturnsWhereItCameFrom) {
    View("2<Enter>C6<Enter>9<Enter>En");
    EXPECT_EQ(t.printed(), "");
    // The view is not drawn again: row 1 still shows the day written in place by the correction.
    EXPECT_EQ(t.row(1).substr(49, 6), "Jan 9 ");
    EXPECT_EQ(TrimRight(t.row(9)), " Options :     0 -  Return to Transaction Menu  C - Make Corrections");

    NewEntry(std::string(kExampleEntry) + "-2<Enter>n");
    EXPECT_EQ(t.printed(), "");
    EXPECT_EQ(TrimRight(t.row(8)), "Changes? 0-None or enter number to change  -1 Abort Entry  -2 Print Check");
}

TEST_F(CheckTest, ChangedCheckNumberIsWrittenBeforeTheAddressQuestionsAndSurvivesAbandon) {
    View("2<Enter>Eyy0<Enter>40000<Enter>10001<Enter>555<Enter>");
    // 0, 40000 and 10001 (above the highest check number entry and correction take) were refused
    // and asked again in the prompt area; 555 was taken.
    EXPECT_EQ(TrimRight(t.row(8)), " Enter Street Address.  Just press return for none.");
    EXPECT_EQ(TrimRight(t.row(11)), "");
    EXPECT_EQ(StoredRecord(t, 2).checkNumber, 555);
    EXPECT_EQ(t.printed(), "");

    NewEntry(std::string(kExampleEntry) + "-2<Enter>yy777<Enter><Enter><Enter>-1<Enter>");
    EXPECT_EQ(t.p.reg.recordCount, 3);
    TransactionRecord r = StoredRecord(t, 3);
    EXPECT_EQ(r.checkNumber, 777);
    EXPECT_EQ(r.bank1Balance, 3765.44 - 1234.56);
    EXPECT_EQ(r.month, 1);
    EXPECT_EQ(r.day, 5);
}

// A refused new check number asks the whole question again on rows 8 and 9: nothing runs over
// the class menu that the new-entry screen keeps from row 12.
TEST_F(CheckTest, RefusedCheckNumberIsAskedAgainInThePromptArea) {
    NewEntry(std::string(kExampleEntry) + "-2<Enter>yy0<Enter>-40000<Enter>40000<Enter>");
    EXPECT_EQ(TrimRight(t.row(8)), " Enter the new check number");
    EXPECT_EQ(TrimRight(t.row(9)), ">________<");
    EXPECT_EQ(TrimRight(t.row(10)), "");
    EXPECT_EQ(TrimRight(t.row(11)), "");
    EXPECT_EQ(TrimRight(t.row(12)), "menu line 1");
    EXPECT_EQ(TrimRight(t.row(13)), "menu line 2");
    EXPECT_EQ(t.p.reg.recordCount, 2);  // nothing written while the number is refused
}

// A new check number given to an entry not yet stored works its balances out again before the
// record is written, as a change of the check-number field does; the balances of a stored record
// are never touched. The keys end at the changes prompt after the check, so the record holds
// what check printing wrote.
TEST(CheckNumberChange, BalancesOfAnEntryBeingMadeFollowTheNewNumber) {
    const struct {
        const char* name;
        const char* bankAndCheck;  // answers to the bank and check-number fields
        Money bank1;
        Money bank2;
        const char* row6;
    } cases[] = {
        {"deposit becomes a check", "1<Enter>0<Enter>", 400, 20,
         "6 Check Number  123 Old balance      $500.00 New Balance      $400.00"},
        {"negative check number becomes a check", "2<Enter>-7<Enter>", 500, -80,
         "6 Check Number  123 Old Balance       $20.00 New Balance      -$80.00"},
        {"check keeps its balance", "1<Enter>55<Enter>", 400, 20,
         "6 Check Number  123 Old balance      $500.00 New Balance      $400.00"},
        {"non-bank entry changes no balance", "0<Enter>", 500, 20, "6 Check Number  123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram t;
        LoadSmallBusiness(t.p);
        WriteRegister(t, {MakeTransaction(1, 2, "Opening", "", 0, 0, 1, 0, 500, 20)});
        RunOnRegister(t,
                      std::string("X<Enter><Enter>100<Enter><Enter>") + c.bankAndCheck +
                          "<Enter>-2<Enter>yy123<Enter><Enter><Enter>",
                      NewTransactionEntry);
        EXPECT_EQ(TrimRight(t.row(6)), c.row6);
        TransactionRecord r = StoredRecord(t, 2);
        EXPECT_EQ(r.checkNumber, 123);
        EXPECT_EQ(r.bank1Balance, c.bank1);
        EXPECT_EQ(r.bank2Balance, c.bank2);
    }
}

// Every line of the check carries the amount at the whole cents its figures show, and a words
// line longer than 80 columns continues on line 35: the check is 42 lines whatever the amount.
// The expected lines are written out by hand.
TEST(CheckAmount, FiguresAndWordsSayTheSameAmountOnFortyTwoLines) {
    const struct {
        const char* typed;
        const char* figures;   // line 5 after the description, picture "$$#######.##"
        const char* asterisk;  // line 32 from column 65, picture "**$#######.##" and "**"
        const char* words;     // lines 34 and 35
        const char* wordsRest;
    } cases[] = {
        {"12.999", "      $13.00", "*******$13.00**", "    ----Thirteen Dollars and 0 Cents----", ""},
        {"1.005", "       $1.01", "********$1.01**", "    ---- One Dollars and 1 Cents----", ""},
        {"0.015", "       $0.02", "********$0.02**", "    ----No Dollars and 2 Cents----", ""},
        {"0.004", "       $0.00", "********$0.00**", "    ----No Dollars and 0 Cents----", ""},
        {"523456.78", "  $523456.78", "***$523456.78**",
         "    ---- Five Hundred Twenty Three Thousand  Four Hundred Fifty Six Dollars and ",
         "78 Cents----"},
        {"999999.99", "  $999999.99", "***$999999.99**",
         "    ---- Nine Hundred Ninety Nine Thousand  Nine Hundred Ninety Nine Dollars and",
         " 99 Cents----"},
        {"9999999.99", " $9999999.99", "**$9999999.99**",
         "    ----Ninety Nine Hundred Ninety Nine Thousand  Nine Hundred Ninety Nine Dolla",
         "rs and 99 Cents----"},
        // Typed, 9,999,999.995 is the double just below it, which shows as $9999999.99.
        {"9999999.995", " $9999999.99", "**$9999999.99**",
         "    ----Ninety Nine Hundred Ninety Nine Thousand  Nine Hundred Ninety Nine Dolla",
         "rs and 99 Cents----"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TestProgram t;
        LoadSmallBusiness(t.p);
        t.p.today = TodayDate{5, 1, 1987};
        RunOnRegister(t, std::string("Big<Enter>X<Enter>") + c.typed + "<Enter><Enter>1<Enter>5<Enter><Enter>-2<Enter>yn<Enter><Enter>",
                      NewTransactionEntry);
        std::vector<std::string> lines(42);
        lines[4] = std::string("Big") + c.figures;
        lines[31] = std::string(64, ' ') + c.asterisk;
        lines[32] = std::string(49, ' ') + " 5 Jan 1987 ";
        lines[33] = c.words;
        lines[34] = c.wordsRest;
        lines[35] = "        X";
        lines[36] = "        ";
        lines[37] = "        ";
        std::string expected;
        for (const std::string& line : lines) expected += line + "\r\n";
        EXPECT_EQ(t.printed(), expected);
        // The entry holds the amount in the whole cents its figures and words show.
        EXPECT_EQ(t.p.reg.current.amount, AmountInWholeCents(std::stod(c.typed)));
    }
}

// The entry's check line shows the new number and its balance while the address is asked, before
// anything is printed.
TEST_F(CheckTest, NewCheckNumberOfAnEntryBeingMadeIsShownBeforeTheAddressQuestions) {
    t.terminal.recordScreens = true;
    NewEntry(std::string("Supplies<Enter>ACME SUPPLY<Enter>1234.56<Enter>2<Enter>1<Enter>0<Enter><Enter>") +
             "-2<Enter>yy555<Enter><Enter><Enter>");
    const std::string* atStreet = nullptr;
    for (const std::string& screen : t.terminal.screens) {
        if (screen.find("\n Enter Street Address.") != std::string::npos) atStreet = &screen;
    }
    ASSERT_NE(atStreet, nullptr);
    EXPECT_NE(atStreet->find("\n6 Check Number  555 Old balance     $3765.44 New Balance     $2530.88\n"),
              std::string::npos)
        << *atStreet;
    EXPECT_EQ(StoredRecord(t, 3).bank1Balance, 3765.44 - 1234.56);
}

TEST_F(CheckTest, AmountsTheWordsCannotSayAreRefused) {
    // 9,999,999.996 shows as $10000000.00 once rounded to cents: too large for the words.
    for (const char* amount : {"10000000", "-5", "9999999.996"}) {
        TestProgram other;
        LoadSmallBusiness(other.p);
        RunOnRegister(other, std::string("X<Enter><Enter>") + amount + "<Enter><Enter>1<Enter>5<Enter><Enter>-2<Enter>",
                      NewTransactionEntry);
        EXPECT_EQ(TrimRight(other.row(8)), " A check can only be printed for $0.00 to $9999999.99") << amount;
        EXPECT_EQ(other.printed(), "");
    }
}

}  // namespace
}  // namespace tallybook::test
