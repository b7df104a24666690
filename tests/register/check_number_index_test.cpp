// The new-entry screen's check numbers: the bank's next free number beside the question, and a
// question before a number another check of the same bank has is used again.

#include <gtest/gtest.h>

#include "register/new_entry.h"
#include "register/view_transaction.h"
#include "register/register_fixture.h"

namespace tallybook::test {
namespace {

constexpr const char* kQuestion = "Enter Check Number.  Enter Zero for a Deposit .  last 4 numbers only";

struct CheckNumbers : ::testing::Test {
    TestProgram t;

    void SetUp() override {
        LoadSmallBusiness(t.p);
        t.p.today = TodayDate{5, 1, 1987};
        WriteRegister(t, {MakeTransaction(1, 2, "Opening", "", 0, 0, 1, 0, 500, 500),
                          MakeTransaction(1, 2, "Paper", "Office", 10, 2, 1, 105, 490, 500),
                          MakeTransaction(1, 3, "Rent", "Landlord", 100, 3, 2, 300, 490, 400),
                          MakeTransaction(1, 3, "Ink", "Office", 20, 2, 1, 106, 470, 400),
                          MakeTransaction(1, 4, "Draw", "", 5, 4, 0, 900, 470, 400)});
    }

    void Enter(const std::string& keys) { RunOnRegister(t, keys, NewTransactionEntry); }
    void View(const std::string& keys) { RunOnRegister(t, keys, ViewTransaction); }
};

// The keys of an entry up to its check-number question, on `bank`.
std::string UpToCheckNumber(const std::string& bank) { return "Fuel<Enter>Oil<Enter>30<Enter>2<Enter>" + bank + "<Enter>"; }

TEST_F(CheckNumbers, TheQuestionShowsTheBanksNextFreeNumber) {
    const struct {
        const char* keys;
        std::string row8;
    } cases[] = {
        // A non-bank entry's number (900) is no check of any bank.
        {"1", std::string(kQuestion) + "  Next 107"},
        {"2", std::string(kQuestion) + "  Next 301"},
    };
    for (const auto& c : cases) {
        Enter(UpToCheckNumber(c.keys));
        EXPECT_EQ(TrimRight(t.row(8)), c.row8) << c.keys;
        EXPECT_EQ(TrimRight(t.row(9)), ">________<");
    }
    // Enter alone is still a deposit, whatever number is proposed.
    Enter(UpToCheckNumber("1") + "<Enter><Enter>0<Enter>");
    EXPECT_EQ(StoredRecord(t, 6).checkNumber, 0);
    EXPECT_EQ(StoredRecord(t, 6).bank1Balance, 500);
}

TEST_F(CheckNumbers, NothingIsProposedPastTheHighestCheckNumber) {
    const struct {
        int highestUsed;
        std::string row8;
    } cases[] = {
        {0, kQuestion},  // no check yet
        {9999, std::string(kQuestion) + "  Next 10000"},  // the whole row, the field still below it
        {10000, kQuestion},
        {20000, kQuestion},  // a number only another program could have stored
    };
    for (const auto& c : cases) {
        WriteRegister(t, {MakeTransaction(1, 2, "Opening", "", 0, 0, 1, c.highestUsed, 500, 500)});
        Enter(UpToCheckNumber("1"));
        EXPECT_EQ(TrimRight(t.row(8)), c.row8) << c.highestUsed;
        EXPECT_EQ(TrimRight(t.row(9)), ">________<") << c.highestUsed;
    }
}

TEST_F(CheckNumbers, ANumberInUseIsAskedAboutNamingItsRecord) {
    Enter(UpToCheckNumber("1") + "106<Enter>");
    EXPECT_EQ(TrimRight(t.row(10)), " Check Number 106 is already on Record 4 Jan 3  Use it again  Y/N");
    EXPECT_EQ(t.p.reg.recordCount, 5);  // nothing stored while the question waits

    // No asks the number again; yes keeps it.
    Enter(UpToCheckNumber("1") + "106<Enter>n");
    EXPECT_EQ(TrimRight(t.row(8)), std::string(kQuestion) + "  Next 107");
    EXPECT_EQ(TrimRight(t.row(9)), ">________<");
    EXPECT_EQ(TrimRight(t.row(10)), "");
    Enter(UpToCheckNumber("1") + "106<Enter>n107<Enter><Enter>0<Enter>");
    EXPECT_EQ(StoredRecord(t, 6).checkNumber, 107);
    Enter(UpToCheckNumber("1") + "105<Enter>y<Enter>0<Enter>");
    EXPECT_EQ(StoredRecord(t, 7).checkNumber, 105);
}

TEST_F(CheckNumbers, OnlyAChecksOwnBankCounts) {
    // 300 is bank 2's check; a deposit, a void and a non-bank number are no checks in use.
    for (const char* number : {"300", "0", "-106", "900"}) {
        Enter(UpToCheckNumber("1") + number + "<Enter>");
        EXPECT_EQ(TrimRight(t.row(8)).substr(0, 23), "Enter Contractor Number") << number;
    }
}

TEST_F(CheckNumbers, EntriesStoredInTheVisitCountAtOnce) {
    // The first entry takes 107; the next proposes 108 and names record 6 for 107.
    Enter(UpToCheckNumber("1") + "107<Enter><Enter>0<Enter>" + UpToCheckNumber("1") + "107<Enter>");
    EXPECT_EQ(TrimRight(t.row(8)), std::string(kQuestion) + "  Next 108");
    EXPECT_EQ(TrimRight(t.row(10)), " Check Number 107 is already on Record 6 Jan 5  Use it again  Y/N");
    // A change of the check number at the changes prompt asks too.
    Enter(UpToCheckNumber("2") + "301<Enter><Enter>6<Enter>300<Enter>");
    EXPECT_EQ(TrimRight(t.row(10)), " Check Number 300 is already on Record 3 Jan 3  Use it again  Y/N");
}

// A check number changed later is asked about as at a new entry, naming the record that has it:
// at the view's correction (field 4), and at check printing from the view and from the new entry.
// No asks again (the number as it was, until another is given); yes stores it.
TEST_F(CheckNumbers, AChangedNumberInUseIsAskedAboutAtCorrectionAndCheckPrinting) {
    const std::string question = " Check Number 106 is already on Record 4 Jan 3  Use it again  Y/N";
    const std::string change = " Do you want to change the check number  Y/N";
    const struct {
        const char* name;
        std::string keys;
        std::string row8, row9, row10;  // when the keys have run out
    } asked[] = {
        {"correction", "2<Enter>C4<Enter>106<Enter>",
         "Enter Check Number.  May not be changed to a deposit.  Last 4 digits only", ">106_____<", question},
        {"correction, no", "2<Enter>C4<Enter>106<Enter>n",
         "Enter Check Number.  May not be changed to a deposit.  Last 4 digits only", ">________<", ""},
        {"view's check printing", "2<Enter>Eyy106<Enter>", " Enter the new check number", ">106_____<", question},
        {"view's check printing, no", "2<Enter>Eyy106<Enter>n", change, "", ""},
    };
    for (const auto& c : asked) {
        View(c.keys);
        EXPECT_EQ(TrimRight(t.row(8)), c.row8) << c.name;
        EXPECT_EQ(TrimRight(t.row(9)), c.row9) << c.name;
        EXPECT_EQ(TrimRight(t.row(10)), c.row10) << c.name;
        EXPECT_EQ(StoredRecord(t, 2).checkNumber, 105) << c.name;
        EXPECT_EQ(t.printed(), "") << c.name;
    }
    Enter(UpToCheckNumber("1") + "107<Enter><Enter>-2<Enter>yy106<Enter>");
    EXPECT_EQ(TrimRight(t.row(10)), question);

    // Not asked: the record's own number, another bank's, a void.
    for (const char* number : {"105", "300", "-106"}) {
        View(std::string("2<Enter>C4<Enter>") + number + "<Enter>");
        EXPECT_EQ(StoredRecord(t, 2).checkNumber, std::stoi(number)) << number;
        WriteRegister(t, {MakeTransaction(1, 2, "Opening", "", 0, 0, 1, 0, 500, 500),
                          MakeTransaction(1, 2, "Paper", "Office", 10, 2, 1, 105, 490, 500),
                          MakeTransaction(1, 3, "Rent", "Landlord", 100, 3, 2, 300, 490, 400),
                          MakeTransaction(1, 3, "Ink", "Office", 20, 2, 1, 106, 470, 400),
                          MakeTransaction(1, 4, "Draw", "", 5, 4, 0, 900, 470, 400)});
    }

    // Yes stores the number: corrected, and given at check printing (which prints the check).
    View("2<Enter>C4<Enter>106<Enter>y");
    EXPECT_EQ(StoredRecord(t, 2).checkNumber, 106);
    View("4<Enter>Eyy105<Enter>y<Enter><Enter>");
    EXPECT_EQ(StoredRecord(t, 4).checkNumber, 105);
    EXPECT_NE(t.printed(), "");
    // No, then no to changing it: the check is printed with the number it had.
    const std::size_t printedBefore = t.printed().size();
    View("2<Enter>Eyy105<Enter>nn<Enter><Enter>");
    EXPECT_EQ(StoredRecord(t, 2).checkNumber, 106);
    EXPECT_GT(t.printed().size(), printedBefore);
}

}  // namespace
}  // namespace tallybook::test
