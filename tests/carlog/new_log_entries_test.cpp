#include "carlog/new_log_entries.h"

#include <gtest/gtest.h>

#include "carlog/car_log_fixture.h"

namespace tallybook::test {
namespace {

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

// A new log: no last entry; the first entry is record 1 and is then shown as the last one.
TEST(NewLogEntries, FirstEntryOfANewLogBecomesRecordOneAndTheLastEntry) {
    TestProgram t;
    EXPECT_TRUE(RunOnCarLog(t, "", NewLogEntries));
    EXPECT_EQ(Rows(t, 1, 4),
              "Enter Destination, Persons Seen, Business Discussed, Day or Date\n"
              "                  Just Press Return to Exit\n" +
                  std::string(">") + std::string(60, '_') + "<\n\n");
    EXPECT_EQ(t.cursorRow(), 3);
    EXPECT_EQ(t.cursorColumn(), 2);

    TestProgram again;
    EXPECT_TRUE(RunOnCarLog(again, ReadGolden("carlog/golden/new_entry_after_first.txt").keys, NewLogEntries));
    EXPECT_EQ(again.p.carLog.carLogCount, 1);
    EXPECT_EQ(again.readFile("CARLOG"),
              "Mon, Hudson, Hillside Irrigation, pump quote" + Blanks(16) + HexBytes("00 00 28 86"));
}

// A log of one entry shows it as the last entry and the next goes to record 2. A mileage of
// four characters or more makes the last-entry line longer than a row.
TEST(NewLogEntries, NextEntryFollowsTheLastOne) {
    TestProgram t;
    WriteCarLog(t, OneTrip());
    EXPECT_TRUE(RunOnCarLog(t, ReadGolden("carlog/golden/new_entry_long_mileage.txt").keys, NewLogEntries));
    EXPECT_EQ(t.p.carLog.carLogCount, 2);
    EXPECT_EQ(StoredLogRecord(t, 2), "Wed, Kent, bank" + Blanks(45) + HexBytes("00 50 1A 8B"));
}

// A last record marked empty by a 0 byte is not shown and is the one the next entry overwrites.
TEST(NewLogEntries, EmptyLastRecordIsOverwritten) {
    TestProgram t;
    t.writeFile("CARLOG", LogRecordBytes("Stow", 7) + std::string(64, '\0'));
    EXPECT_TRUE(RunOnCarLog(t, "Kent<Enter>9<Enter>", NewLogEntries));
    EXPECT_EQ(t.readFile("CARLOG"), LogFileBytes({{"Stow", 7}, {"Kent", 9}}));
}

struct EndCase {
    const char* name;
    const char* keys;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class NewLogEntriesEnd : public ::testing::TestWithParam<EndCase> {};

// Each way of ending goes back without storing anything, after the entries already made.
TEST_P(NewLogEntriesEnd, EndsWithoutStoring) {
    TestProgram t;
    WriteCarLog(t, {{"Stow", 7}});
    EXPECT_FALSE(RunOnCarLog(t, std::string("Kent<Enter>9<Enter>") + GetParam().keys, NewLogEntries));
    EXPECT_EQ(t.p.carLog.carLogCount, 2);
    EXPECT_EQ(t.readFile("CARLOG"), LogFileBytes({{"Stow", 7}, {"Kent", 9}}));
}

INSTANTIATE_TEST_SUITE_P(
    CarLog, NewLogEntriesEnd,
    ::testing::Values(EndCase{"EmptyText", "<Enter>"},
                      EndCase{"TextStartingWithABlank", " Akron<Enter>"},
                      EndCase{"MileageZero", "Akron<Enter>0<Enter>"},
                      EndCase{"MileageLeftEmpty", "Akron<Enter><Enter>"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace tallybook::test
