#include "carlog/car_log_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "carlog/car_log_fixture.h"

namespace tallybook::test {
namespace {

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

// ---- Counting the records in use ------------------------------------------------------------------

struct CountCase {
    const char* name;
    std::string file;
    long carLogCount;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class CarLogCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(CarLogCount, CountsWholeRecordsLessAnEmptyLastOne) {
    const CountCase& c = GetParam();
    TestProgram t;
    t.writeFile("CARLOG", c.file);
    OpenCarLogFile(t.p);
    EXPECT_EQ(t.p.carLog.carLogCount, c.carLogCount);
    // Opening and counting never change the file, a short piece at its end included.
    EXPECT_EQ(t.readFile("CARLOG"), c.file);
}

const std::string kEmptyRecord(64, '\0');

INSTANTIATE_TEST_SUITE_P(
    CarLog, CarLogCount,
    ::testing::Values(
        CountCase{"EmptyFile", "", 0},
        CountCase{"OneEntry", LogRecordBytes("Hudson", 12), 1},
        CountCase{"EmptyLastRecordIsNotCounted",
                  LogFileBytes({{"Hudson", 12}, {"Stow", 7}}) + kEmptyRecord, 2},
        CountCase{"OnlyTheLastRecordIsTested",
                  LogRecordBytes("Hudson", 12) + kEmptyRecord + kEmptyRecord, 2},
        CountCase{"OnlyAnEmptyRecord", kEmptyRecord, 0},
        CountCase{"ShortPieceAtTheEndIsNotARecord",
                  LogFileBytes({{"Hudson", 12}, {"Stow", 7}}) + "ten bytes!", 2},
        CountCase{"EmptyLastRecordBeforeAShortPiece",
                  LogRecordBytes("Hudson", 12) + kEmptyRecord + std::string(10, '\0'), 1},
        CountCase{"OnlyAShortPiece", std::string(63, 'x'), 0}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(CarLogFile, MissingFileIsCreatedEmpty) {
    TestProgram t;
    OpenCarLogFile(t.p);
    EXPECT_EQ(t.p.carLog.carLogCount, 0);
    EXPECT_TRUE(std::filesystem::exists(t.dir.path / "CARLOG"));
    EXPECT_EQ(t.readFile("CARLOG"), "");
}

// ---- Reading and writing records ----------------------------------------------------------------

TEST(CarLogFile, ReadGivesAllSixtyStoredCharactersAndTheSingle) {
    TestProgram t;
    // As another program may leave it: a text with trailing blanks and a byte of 0 inside.
    std::string text = "Akron, J. Miller" + std::string(1, '\0') + "x";
    text += Blanks(60 - text.size());
    t.writeFile("CARLOG", LogRecordBytes("first", 1) + text + HexBytes("66 E6 76 87"));
    OpenCarLogFile(t.p);
    CarLogRecord r;
    ReadCarLogRecord(t.p, 2, r);
    EXPECT_EQ(r.description, text);
    EXPECT_EQ(r.mileage, static_cast<double>(123.45f));
    ReadCarLogRecord(t.p, 1, r);
    EXPECT_EQ(r.description, "first" + Blanks(55));
    EXPECT_EQ(r.mileage, 1.0);
}

TEST(CarLogFile, WriteFillsOrCutsTheTextAndStoresTheMilesAsAnMbfSingle) {
    TestProgram t;
    OpenCarLogFile(t.p);
    WriteCarLogRecord(t.p, 1, "Hudson, Hillside Irrigation, pump quote", 42);
    EXPECT_EQ(t.p.carLog.carLogCount, 1);
    WriteCarLogRecord(t.p, 2, std::string(59, 'a') + "bc", 123.45);
    EXPECT_EQ(t.p.carLog.carLogCount, 2);
    WriteCarLogRecord(t.p, 3, "", -3);
    EXPECT_EQ(t.readFile("CARLOG"),
              "Hudson, Hillside Irrigation, pump quote" + Blanks(21) + HexBytes("00 00 28 86") +
                  std::string(59, 'a') + "b" + HexBytes("66 E6 76 87") +
                  Blanks(60) + HexBytes("00 00 C0 82"));

    // Rewriting a record inside the log leaves the count alone.
    WriteCarLogRecord(t.p, 2, "Stow", 0);
    EXPECT_EQ(t.p.carLog.carLogCount, 3);
    EXPECT_EQ(StoredLogRecord(t, 2), "Stow" + Blanks(56) + HexBytes("00 00 00 00"));
}

// Another program may store a zero with stray mantissa bits; putting the same miles back keeps
// them, while the text is written anew.
TEST(CarLogFile, UnchangedMilesKeepTheirStoredBytes) {
    TestProgram t;
    const std::string stored = "Stow" + Blanks(56) + HexBytes("12 34 56 00");
    t.writeFile("CARLOG", stored);
    OpenCarLogFile(t.p);
    WriteCarLogRecord(t.p, 1, "Stow", 0);
    EXPECT_EQ(t.readFile("CARLOG"), stored);
    WriteCarLogRecord(t.p, 1, "Kent", 1);
    EXPECT_EQ(t.readFile("CARLOG"), "Kent" + Blanks(56) + HexBytes("00 00 00 81"));
}

// The short piece at the end stays until a record is written over it, and then that record
// is a whole one.
TEST(CarLogFile, ShortPieceAtTheEndStaysUntilARecordIsWrittenThere) {
    TestProgram t;
    const std::string records = LogFileBytes({{"Hudson", 12}, {"Stow", 7}});
    t.writeFile("CARLOG", records + "tail bytes");
    OpenCarLogFile(t.p);
    WriteCarLogRecord(t.p, 2, "Stow and back", 14);
    EXPECT_EQ(t.readFile("CARLOG"),
              LogFileBytes({{"Hudson", 12}, {"Stow and back", 14}}) + "tail bytes");
    WriteCarLogRecord(t.p, 3, "Kent", 1);
    EXPECT_EQ(t.readFile("CARLOG"), LogFileBytes({{"Hudson", 12}, {"Stow and back", 14}, {"Kent", 1}}));
    EXPECT_EQ(t.p.carLog.carLogCount, 3);
}

}  // namespace
}  // namespace tallybook::test
