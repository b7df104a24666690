/*
 * Tests the 1099 form printing against the three contractors and company lines that
 * LayDownBusiness writes. Each test queues keys, runs Print1099Forms, then checks the screen rows,
 * the cursor and the printout. Expected forms come from a golden file that holds all three forms,
 * 22 lines each, which ExpectedForms slices by contractor. Other tests cover pausing during an
 * all-forms run, how the payer's row lays out, and reading the company file.
 */
#include "contractors/form_1099.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "contractors/contractor_file.h"
#include "contractors/contractor_fixture.h"

namespace tallybook::test {
namespace {

// The printed lines of a printout, one entry per line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Only text up to the last newline is taken, so a printout that ends without one fails the
    // check below instead of losing its tail.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "the printout ends inside a line";
    return lines;
}

// The expected forms of contractors first to last of LayDownBusiness, 22 lines each, one after
// the other.
std::string ExpectedForms(int first, int last) {
    const std::vector<std::string> all = SplitLines(ReadGolden("contractors/golden/forms_1099_all.txt").expected);
    std::string forms;
    for (int line = (first - 1) * 22; line < last * 22; ++line) forms += all[static_cast<std::size_t>(line)] + "\n";
    return forms;
}

bool Print(TestProgram& t, std::string_view keys) {
    t.keys(keys);
    return t.run(Print1099Forms);
}

struct FormsTest : ::testing::Test {
    TestProgram t;
    void SetUp() override { LayDownBusiness(t); }
    // Forwards to the free Print helper with this fixture's program, so looped cases can use fresh
    // programs and the same helper.
    bool Print(std::string_view keys) { return test::Print(t, keys); }
};

// (The screen itself: contractors/golden/form_1099_choice.txt.)
TEST_F(FormsTest, ChoiceScreenWaitsForANumber) {
    EXPECT_TRUE(Print(""));
    // The cursor waits in the answer field on row 6, one column in, past its opening marker.
    EXPECT_EQ(t.cursorRow(), 6);
    EXPECT_EQ(t.cursorColumn(), 2);
    EXPECT_EQ(t.printed(), "");
}

TEST_F(FormsTest, OneFormAtATimeAndTheScreenComesBackAfterEach) {
    EXPECT_TRUE(Print("2<Enter>2<Enter>3<Enter>"));
    EXPECT_EQ(PrintedLines(t), ExpectedForms(2, 2) + ExpectedForms(2, 2) + ExpectedForms(3, 3));
    EXPECT_EQ(t.screen(), ReadGolden("contractors/golden/form_1099_choice.txt").expected);
}

TEST_F(FormsTest, ZeroReturnsAndAllFormsPrintEveryContractorInOrder) {
    // -1 prints every form and shows the choice screen again; the empty Enter that follows is
    // taken as 0 and returns, so run gives false.
    EXPECT_FALSE(Print("-1<Enter><Enter>"));
    EXPECT_EQ(PrintedLines(t), ExpectedForms(1, 3));
    EXPECT_EQ(t.row(6), Padded(">0_______<"));  // the screen was shown afresh before the Enter
}

TEST_F(FormsTest, NumbersOutsideTheListAreAskedAgainOnTheNextRow) {
    // Each refused number stays on its row and the question moves down one row, so four refusals
    // fill rows 6 to 9 and row 10 holds the empty field.
    EXPECT_TRUE(Print("-2<Enter>4<Enter>99999999<Enter>-100<Enter>"));
    EXPECT_EQ(Rows(t, 6, 11), ">-2______<\n>4_______<\n>99999999<\n>-100____<\n>________<\n\n");
    EXPECT_EQ(t.printed(), "");
}

TEST_F(FormsTest, AllFormsOfAnEmptyFileShowTheScreenAgain) {
    t.writeFile("CONTRACT", "");
    // With no contractors, -1 prints nothing and shows the screen again, and 1 is then outside the
    // list, so it is asked again on row 6.
    EXPECT_TRUE(Print("-1<Enter>1<Enter>"));
    EXPECT_EQ(t.printed(), "");
    EXPECT_EQ(Rows(t, 1, 6),
              " Print 1099 Forms  Make Sure Your Printer is ready with the forms in place.\n\n"
              "\n Enter the number of the Contractor do you want to print  0-Exit  -1 All\n"
              ">1_______<\n>________<\n");
}

// Fifty contractors fill 25 rows of the list, so its title and first rows scroll off before the
// question. The scroll keys show them at the question; a key the field takes puts the screen back
// and is typed into the field, which keeps what was typed before.
TEST(Forms1099, ALongListCanBeReadWholeAtTheQuestion) {
    const struct {
        const char* keys;
        const char* row1;
        const char* row24;
    } cases[] = {
        {"", " 7 Contractor 7                         8 Contractor 8",
         " Enter the number of the Contractor do you want to print  0-Exit  -1 All"},
        {"<Home>", " Print 1099 Forms  Make Sure Your Printer is ready with the forms in place.",
         " Lines 1-23 of 30   Up Down PgUp PgDn Home End"},
        {"1<Up>", " 11 Contractor 11                       12 Contractor 12",
         " Lines 8-30 of 30   Up Down PgUp PgDn Home End"},
        {"<Up><Down><Down>", " 7 Contractor 7                         8 Contractor 8",
         " Enter the number of the Contractor do you want to print  0-Exit  -1 All"},
    };
    // Fifty names in two columns make 25 list rows; with the title and question that is 30 lines,
    // more than one screen holds.
    const auto fiftyContractors = [](TestProgram& t) {
        std::string contract;
        for (int i = 1; i <= 50; ++i) contract += ContractorBytes("Contractor " + std::to_string(i), "", "", "", 0);
        WriteCompany(t, "34-1876520");
        t.writeFile("CONTRACT", contract);
        OpenContractorFile(t.p);
        LoadContractorNames(t.p);
        CloseAllFiles(t.p.platform);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        TestProgram t;
        fiftyContractors(t);
        EXPECT_TRUE(Print(t, c.keys));
        EXPECT_EQ(TrimRight(t.row(1)), c.row1);
        EXPECT_EQ(TrimRight(t.row(24)), c.row24);
    }

    TestProgram t;
    fiftyContractors(t);
    // Scrolling keeps the 1 already typed, so the 5 makes the field 15, and only contractor 15's
    // form is printed, not contractor 1's.
    EXPECT_TRUE(Print(t, "1<Home><PgDn>5<Enter>"));
    EXPECT_NE(t.printed().find("Contractor 15"), std::string::npos);
    EXPECT_EQ(t.printed().find("Contractor 1\r"), std::string::npos);
    EXPECT_EQ(TrimRight(t.row(24)), " Enter the number of the Contractor do you want to print  0-Exit  -1 All");
}

// ---- Pausing while all forms print --------------------------------------------------------------

TEST_F(FormsTest, AKeyPausesAfterTheFormBeingPrinted) {
    // The key queued while forms print takes effect after the current form, so only contractor 1's
    // form is out when the pause question shows.
    EXPECT_TRUE(Print("-1<Enter>{x}"));
    EXPECT_EQ(PrintedLines(t), ExpectedForms(1, 1));
    EXPECT_EQ(Rows(t, 6, 8), ">-1______<\n A - Continue Printing  0 - Stop Printing\n\n");
    EXPECT_EQ(t.row(7), Padded(" A - Continue Printing  0 - Stop Printing "));
    EXPECT_EQ(t.cursorRow(), 8);
}

struct PauseCase {
    const char* keys;
    // Contractors 1 to formsPrinted, each printed once, in order; for example, 2 means forms 1 and
    // 2.
    int formsPrinted;  // contractors 1 to this one, each once
    bool backAtChoice;
};

TEST(Forms1099, ContinueResumesWithTheNextContractorAndStopEndsPrinting) {
    const PauseCase cases[] = {
        {"-1<Enter>{x}A", 3, true},
        {"-1<Enter>{x}a", 3, true},
        {"-1<Enter>{x}0", 1, true},
        {"-1<Enter>{x}<Enter>", 1, true},
        {"-1<Enter>{x}B1<Esc>", 1, false},  // refused: still paused
        {"-1<Enter>{x}A{y}0", 2, true},     // a second pause after the second form
        {"-1<Enter>{x}B1A", 3, true},
    };
    for (const PauseCase& c : cases) {
        SCOPED_TRACE(c.keys);
        TestProgram fresh;
        LayDownBusiness(fresh);
        EXPECT_TRUE(Print(fresh, c.keys));
        EXPECT_EQ(PrintedLines(fresh), ExpectedForms(1, c.formsPrinted));
        // Back at the choice screen means the title is on row 1 and a fresh, empty field is on row
        // 6.
        const bool atChoice = fresh.row(1).starts_with(" Print 1099 Forms") &&
                              fresh.row(6) == Padded(">________<");
        EXPECT_EQ(atChoice, c.backAtChoice) << fresh.screen();
    }
}

// ---- The payer's identification row ------------------------------------------------------------

struct PayerRowCase {
    const char* payerRow;
    const char* line11;
    const char* line12;
};

// Every form is 22 lines whatever the length of the payer's row; a row that reaches column 23
// stands alone on line 11 and the recipient's number moves to column 23 of line 12.
TEST(Forms1099, PayerRowReachingTheRecipientsNumberKeepsTheForm22Lines) {
    const PayerRowCase cases[] = {
        {"34-1876520", "   34-1876520         987-65-4320         ", ""},
        {"", "                      987-65-4320         ", ""},
        {"EIN 34-1876520 OHIO", "   EIN 34-1876520 OHIO987-65-4320         ", ""},
        {"EIN 34-1876520 OHIO.", "   EIN 34-1876520 OHIO.", "                      987-65-4320         "},
        {"Federal ID 34-1876520, State ID 5555-01",
         "   Federal ID 34-1876520, State ID 5555-01",
         "                      987-65-4320         "},
    };
    for (const PayerRowCase& c : cases) {
        SCOPED_TRACE(c.payerRow);
        TestProgram fresh;
        LayDownBusiness(fresh, c.payerRow);
        EXPECT_TRUE(Print(fresh, "-1<Enter>"));
        const std::vector<std::string> lines = SplitLines(PrintedLines(fresh));
        // Three contractors at 22 lines each give 66, whatever the payer's row holds.
        ASSERT_EQ(lines.size(), 66u);
        for (int form = 0; form < 3; ++form) {
            const std::size_t top = static_cast<std::size_t>(form) * 22;
            EXPECT_EQ(lines[top + 5], "   Greenleaf Lawn & Garden") << form;
            EXPECT_EQ(lines[top + 9], "") << form;
            EXPECT_EQ(lines[top + 12].substr(0, 8), "   " + std::string(form == 0 ? "Ramir" : form == 1 ? "Dan K" : "Brigh"))
                << form;
            EXPECT_EQ(lines[top + 15].substr(38), form == 0 ? "   $4250.00" : form == 1 ? "   $1875.50" : "      $0.00");
        }
        EXPECT_EQ(lines[10], c.line11);
        EXPECT_EQ(lines[11], c.line12);
    }
}

// ---- Files -------------------------------------------------------------------------------------

TEST_F(FormsTest, CompanyLinesAreReadAfreshOnEveryEntry) {
    // Each run prints contractor 1's form and then returns on 0; between the two runs the
    // company's first line is rewritten.
    EXPECT_FALSE(Print("1<Enter>0<Enter>"));
    WriteCompany(t, "34-1876520", "Greenleaf Landscaping Inc");
    EXPECT_FALSE(Print("1<Enter>0<Enter>"));
    const std::vector<std::string> lines = SplitLines(PrintedLines(t));
    ASSERT_EQ(lines.size(), 44u);
    EXPECT_EQ(lines[5], "   Greenleaf Lawn & Garden");
    EXPECT_EQ(lines[27], "   Greenleaf Landscaping Inc");
}

TEST_F(FormsTest, MissingCompanyFileIsReportedBeforeAnythingIsShown) {
    std::filesystem::remove(t.dir.path / "company");
    try {
        // Print is expected to throw here; if it returns, the test fails.
        Print("1<Enter>");
        ADD_FAILURE() << "no failure reported";
    } catch (const ProgramError& e) {
        // The failure carries both the error code and where it happened, and nothing has been
        // printed by then.
        EXPECT_EQ(e.code, errc::FileNotFound);
        EXPECT_EQ(t.p.errorLocation, ErrorLocation::LoadCompanyInfo);
    }
    EXPECT_EQ(t.printed(), "");
}

}  // namespace
}  // namespace tallybook::test
