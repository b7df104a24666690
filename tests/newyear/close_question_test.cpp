// What `tallybook newyear` says before it closes, and when it asks first: on a terminal, or when
// the year is not over yet; --yes goes on without asking, and a year not over with nobody to ask
// is refused.

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "newyear/new_year_command.h"
#include "newyear/year_fixture.h"
#include "support/small_business.h"

namespace tallybook::test {
namespace {

// The demo's business (two banks) with a small register: two open checks and a cleared one on
// bank 1, an open check and a void on bank 2, a non-bank entry.
void SmallRegister(const Books& books) {
    std::ofstream(books.dir / "TRANSACT", std::ios::binary) << RegisterBytes({
        MakeTransaction(1, 2, "Opening", "", 1000, 1, 1, 0, 1000, 300),
        MakeTransaction(1, 3, "Paper", "Office", 40.5, 2, 1, 101, 959.5, 300),
        MakeTransaction(1, 4, "Ink", "Office", 20, 2, 1, 102, 939.5, 300, 'Y'),
        MakeTransaction(1, 5, "Rent", "Landlord", 100.25, 3, 1, 103, 839.25, 300),
        MakeTransaction(1, 6, "Fuel", "Valley Oil", 50, 4, 2, 201, 839.25, 250),
        MakeTransaction(1, 7, "Spoiled", "", 0, 4, 2, -202, 839.25, 250),
        MakeTransaction(1, 8, "Postage", "", 18.4, 4, 0, 0, 839.25, 250),
    });
}

struct NewYearRun {
    int status;
    std::string out;
    std::string err;
};

NewYearRun NewYear(const Books& books, std::vector<std::string> extra, const std::string& answers, bool terminal,
            CalendarDate today) {
    std::vector<std::string> args{"--data", books.path(), "--year", "2026"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::istringstream in(answers);
    std::ostringstream out, err;
    const int status = RunNewYearCommand(args, out, err, NewYearConsole{&in, terminal, today});
    return {status, out.str(), err.str()};
}

constexpr CalendarDate kDecember13{12, 13, 2026};
constexpr CalendarDate kJanuary4{1, 4, 2027};

TEST(CloseQuestion, SaysWhatTheCloseWillDoAndAsksBeforeAYearNotOver) {
    Books books;
    SmallRegister(books);
    const FolderState before = ReadFolder(books.dir);
    const std::string preview =
        "The close of the year 2026 in " + books.path() + ":\n"
        "  moves TRANSACT (7 records), CARLOG and Payck into 2026/\n"
        "  opens the new register on 1 January with the balances below\n"
        "  sets every contractor's year total to 0\n"
        "  keeps the checks not yet cleared in 2026/ for the new year's reconciliation\n"
        "    bank                          carried to 1 January   open checks kept\n"
        "    1 First Valley Checking                     839.25   2 checks, 140.75\n"
        "    2 Citizens Savings                          250.00   1 check, 50.00\n";
    const std::string question = "The year 2026 is not over yet: today is 2026-12-13.\n"
                                 "Close the year 2026 now? (y/N) ";

    // Every answer but yes leaves the folder as it was.
    for (const char* answer : {"n\n", "\n", "", "yess\n", "maybe\n"}) {
        const NewYearRun asked = NewYear(books, {}, answer, true, kDecember13);
        EXPECT_EQ(asked.status, 1) << answer;
        EXPECT_EQ(asked.out, preview + question + (*answer == '\0' ? "\n" : "") +
                                 "tallybook: the year 2026 was not closed; nothing was changed\n")
            << answer;
        EXPECT_EQ(asked.err, "");
        EXPECT_EQ(FirstDifference(before, ReadFolder(books.dir)), "") << answer;
    }
    const NewYearRun yes = NewYear(books, {}, " Y\n", true, kDecember13);
    EXPECT_EQ(yes.status, 0) << yes.err;
    EXPECT_EQ(yes.out, preview + question + "tallybook: closed the year 2026 into " + books.path() +
                           "/2026; the new year starts from its balances\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(books.dir / "2026" / "TRANSACT"));
}

TEST(CloseQuestion, WhenItAsksRefusesOrGoesOn) {
    const struct {
        const char* name;
        std::vector<std::string> extra;
        bool terminal;
        CalendarDate today;
        int status;
        bool asked;
    } cases[] = {
        // A script after the year: no question, as before.
        {"script after the year", {}, false, kJanuary4, 0, false},
        // A terminal always asks; the answer here is yes.
        {"terminal after the year", {}, true, kJanuary4, 0, true},
        {"terminal in the year", {}, true, kDecember13, 0, true},
        {"terminal before the year", {}, true, CalendarDate{6, 1, 2025}, 0, true},
        // --yes never asks.
        {"--yes on a terminal in the year", {"--yes"}, true, kDecember13, 0, false},
        {"--yes in a script in the year", {"--yes"}, false, kDecember13, 0, false},
        // Nobody to ask in a year not over: refused on one line naming --yes.
        {"script in the year", {}, false, kDecember13, 1, false},
    };
    for (const auto& c : cases) {
        Books books;
        SmallRegister(books);
        const FolderState before = ReadFolder(books.dir);
        const NewYearRun run = NewYear(books, c.extra, "y\n", c.terminal, c.today);
        EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err;
        EXPECT_EQ(run.out.find("Close the year 2026 now? (y/N) ") != std::string::npos, c.asked) << c.name;
        EXPECT_EQ(std::filesystem::exists(books.dir / "2026"), c.status == 0) << c.name;
        if (c.status == 0) {
            EXPECT_EQ(run.out.rfind("The close of the year 2026 in ", 0), 0u) << c.name;
            continue;
        }
        EXPECT_EQ(run.out, "") << c.name;
        EXPECT_EQ(run.err, "tallybook: the year 2026 is not over yet (today is 2026-12-13); to close it all the "
                           "same, run newyear with --yes; nothing was changed\n")
            << c.name;
        EXPECT_EQ(FirstDifference(before, ReadFolder(books.dir)), "") << c.name;
    }
}

// A bank the register keeps no running balance for still shows its open checks; a business of
// one bank carries one balance.
TEST(CloseQuestion, ThePreviewListsEveryBankOfTheBusiness) {
    Books books;
    SmallRegister(books);
    std::ofstream(books.dir / "BANK", std::ios::binary)
        << "3\r\n\"Checking\",0,0\r\n\"Savings\",0,0\r\n\"Petty cash box\",0,0\r\n";
    std::ofstream(books.dir / "TRANSACT", std::ios::binary | std::ios::app)
        << RegisterBytes({MakeTransaction(1, 9, "Stamps", "", 12, 4, 3, 7, 839.25, 250)});
    const NewYearRun run = NewYear(books, {"--yes"}, "", false, kJanuary4);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("    1 Checking                                  839.25   2 checks, 140.75\n"
                           "    2 Savings                                   250.00   1 check, 50.00\n"
                           "    3 Petty cash box              (no running balance)   1 check, 12.00\n"),
              std::string::npos)
        << run.out;
}

}  // namespace
}  // namespace tallybook::test
