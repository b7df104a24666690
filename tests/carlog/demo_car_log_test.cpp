// The demo business's car log: data/demo/CARLOG is what the generator makes of its readable
// list, and the program opens and scans it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "../../tools/demo_carlog.h"
#include "carlog/car_log_fixture.h"
#include "carlog/scan_car_log.h"

namespace tallybook::test {
namespace {

namespace fs = std::filesystem;

// The shipped CARLOG must equal, byte for byte, what the generator makes from the readable
// carlog.txt beside it.
TEST(DemoCarLog, ShippedFileIsTheGeneratedOne) {
    const std::string shipped = test::ReadDemoFile("CARLOG");
    ASSERT_FALSE(shipped.empty());
    EXPECT_EQ(tools::MakeCarLogFile(test::ReadDemoFile("carlog.txt")), shipped)
        << "data/demo/CARLOG is out of date: build the demo_carlog target";
}

TEST(DemoCarLog, GeneratorBuildsRecordsAndRefusesWhatTheyCannotHold) {
    // Comment lines starting with # and blank lines are skipped, and either CRLF or LF ends a
    // line. Each text|miles line becomes a record: the text padded with blanks to 60, then the
    // four miles bytes.
    EXPECT_EQ(tools::MakeCarLogFile("# comment\r\n\r\nKent, bank|1\r\nStow|100\n"),
              "Kent, bank" + std::string(50, ' ') + HexBytes("00 00 00 81") +
                  "Stow" + std::string(56, ' ') + HexBytes("00 00 48 87"));
    // A text over 60 characters, a missing or extra bar, non-numeric miles or empty miles each
    // throw.
    EXPECT_THROW(tools::MakeCarLogFile(std::string(61, 'x') + "|5\n"), std::invalid_argument);
    EXPECT_THROW(tools::MakeCarLogFile("Kent\n"), std::invalid_argument);
    EXPECT_THROW(tools::MakeCarLogFile("Kent|5|6\n"), std::invalid_argument);
    EXPECT_THROW(tools::MakeCarLogFile("Kent|five\n"), std::invalid_argument);
    EXPECT_THROW(tools::MakeCarLogFile("Kent|\n"), std::invalid_argument);
}

// Eight trips of 205.5 miles in all.
TEST(DemoCarLog, OpensAndScansWithTheProgram) {
    TestProgram t;
    fs::copy_file(test::DemoDir() / "CARLOG", t.dir.path / "CARLOG");
    // The scan starts at record 1 on screen only. The result is true because the keys run out
    // while the program waits.
    EXPECT_TRUE(RunOnCarLog(t, "1<Enter>n", ScanCarLog));
    EXPECT_EQ(t.p.carLog.carLogCount, 8);
    EXPECT_EQ(TrimRight(t.row(15)), " END OF LOG");
    EXPECT_EQ(TrimRight(t.row(16)), " Total Mileage  205.5");
}

}  // namespace
}  // namespace tallybook::test
