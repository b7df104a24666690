// The car log and the contractors as CSV for a tax preparer: the car log's miles and running
// total as the program's scan shows them, the contractors with their stored year totals beside
// the totals worked out afresh from the register, so a stale total shows.

#include <gtest/gtest.h>

#include <array>

#include "carlog/car_log_file.h"
#include "export/export_fixture.h"
#include "platform/record_layout.h"

namespace tallybook {
namespace {

using namespace test;

std::string CarLogBytes(const std::vector<std::pair<std::string, double>>& trips) {
    std::string bytes;
    for (const auto& [description, miles] : trips) {
        std::array<unsigned char, kCarLogRecordLength> record{};
        PutText(record, carlog::kDescription, description);
        PutSingle(record, carlog::kMileage, miles);
        bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
    }
    return bytes;
}

TEST(CarLogExport, TripsInFileOrderWithTheScansRunningTotal) {
    TempDir dir;
    // 12.3 is no exact single: shown as 12.3, added as 12.3. A trailing empty record (a 0
    // byte first) is not in use, as for the program.
    std::string bytes = CarLogBytes({{"Mon 3/2 Hudson, bid", 24.5},
                                     {"=cmd|' /C calc'!A0", 12.3},
                                     {"Tue \"Stow\" patio", 0.1},
                                     {"Long trip", 1234567.0}});
    bytes += std::string(kCarLogRecordLength, '\0');
    WriteBytes(dir.path / "CARLOG", bytes);
    ExportRun run = RunExport({"carlog", "--data", dir.path.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");  // the car log has no dates
    EXPECT_EQ(run.out,
              "record,description,miles,running_total\r\n"
              "1,\"Mon 3/2 Hudson, bid\",24.5,24.5\r\n"
              "2,'=cmd|' /C calc'!A0,12.3,36.8\r\n"
              "3,\"Tue \"\"Stow\"\" patio\",.1,36.9\r\n"
              "4,Long trip,1234567,1234604\r\n");  // seven figures, as a single shows them

    // The running total is a plain single-precision figure: no binary noise of a double's sum.
    WriteBytes(dir.path / "CARLOG", CarLogBytes({{"a", 36.8}, {"b", 3.6}, {"c", 33.25}, {"d", 9.9}}));
    ExportRun noise = RunExport({"carlog", "--data", dir.path.string()});
    ASSERT_EQ(noise.status, 0) << noise.err;
    EXPECT_NE(noise.out.find("4,d,9.9,83.55\r\n"), std::string::npos) << noise.out;

    ExportRun missing = RunExport({"carlog", "--data", (dir.path / "none").string()});
    EXPECT_EQ(missing.status, 2);
}

// A business that has logged no trip and named no contractor yet has no CARLOG or CONTRACT: an
// empty car log and an empty contractor list, the header row alone; nothing is created, not even
// when the output file is named like the missing file.
TEST(CarLogExport, MissingCarLogAndContractorFileAreEmpty) {
    TempDir dir;
    WriteSmallBusiness(dir.path);
    WriteBytes(dir.path / "TRANSACT", SmallRegisterBytes());
    fs::remove(dir.path / "CONTRACT");
    const struct {
        const char* format;
        const char* header;
        const char* missing;
    } cases[] = {
        {"carlog", "record,description,miles,running_total\r\n", "CARLOG"},
        {"contractors",
         "contractor,name,street,city_state_zip,tax_number,year_total_stored,year_total_register\r\n", "CONTRACT"},
    };
    for (const auto& c : cases) {
        ExportRun run = RunExport({c.format, "--data", dir.path.string()});
        EXPECT_EQ(run.status, 0) << c.format << " " << run.err;
        EXPECT_EQ(run.err, "") << c.format;
        EXPECT_EQ(run.out, c.header) << c.format;
        // Named by its full path, and by its bare name from inside the folder.
        for (bool bare : {false, true}) {
            const fs::path cwd = fs::current_path();
            if (bare) fs::current_path(dir.path);
            ExportRun over = bare ? RunExport({c.format, "--data", ".", "-o", c.missing})
                                  : RunExport({c.format, "--data", dir.path.string(), "-o", (dir.path / c.missing).string()});
            fs::current_path(cwd);
            EXPECT_EQ(over.status, 2) << c.format << bare;
            EXPECT_NE(over.err.find("is one of the files the export reads"), std::string::npos) << over.err;
        }
        EXPECT_FALSE(fs::exists(dir.path / "CARLOG"));
        EXPECT_FALSE(fs::exists(dir.path / "CONTRACT"));
    }
    // The contractor list still needs the register its totals come from.
    fs::remove(dir.path / "TRANSACT");
    ExportRun noRegister = RunExport({"contractors", "--data", dir.path.string()});
    EXPECT_EQ(noRegister.status, 1);
    EXPECT_EQ(noRegister.err,
              "tallybook export: cannot open the register TRANSACT on drive A: file not found (error 53)\n");
}

TEST(ContractorsExport, StoredTotalsBesideTheRegistersAndAStaleOneShows) {
    TempDir dir;
    WriteSmallBusiness(dir.path);  // two contractors, year totals 0 as stored
    WriteBytes(dir.path / "TRANSACT", SmallRegisterBytes());
    ExportRun run = RunExport({"contractors", "--data", dir.path.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Contractor 1: the refund of 0.10, money back, so taken off; contractor 2: the check of
    // 75.00. Record 8 names a contractor CONTRACT does not hold.
    EXPECT_EQ(run.out,
              "contractor,name,street,city_state_zip,tax_number,year_total_stored,year_total_register\r\n"
              "1,\"Ace Plumbing, Inc.\",1 Main Street,Springfield,12-3456789,0.00,-0.10\r\n"
              "2,Bob Electric,1 Main Street,Springfield,12-3456789,0.00,75.00\r\n");

    // A void (a bank entry with a negative check number) paid no one, a bank deposit is a refund
    // and counts negated; amounts add as stored, whole cents unless --exact.
    WriteBytes(dir.path / "TRANSACT",
               RegisterBytes({MakeTransaction(3, 1, "Job", "Ace", 0.1, 3, 1, 101, 0, 0, 'N', 1),
                              MakeTransaction(3, 2, "Job", "Ace", 0.2, 3, 0, 0, 0, 0, 'N', 1),
                              MakeTransaction(3, 3, "Void", "Ace", 500.00, 3, 1, -4, 0, 0, 'N', 1),
                              MakeTransaction(3, 4, "Job", "Bob", 19.99, 3, 2, 0, 0, 0, 'N', 2)}));
    ExportRun exact = RunExport({"contractors", "--exact", "--data", dir.path.string()});
    ASSERT_EQ(exact.status, 0) << exact.err;
    const auto rows = ReadCsv(exact.out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1][6], "0.30000000000000004");
    EXPECT_EQ(rows[2][6], "-19.99");
    ExportRun cents = RunExport({"contractors", "--data", dir.path.string()});
    EXPECT_EQ(ReadCsv(cents.out)[1][6], "0.30");
}

// The demo business: every format exports, and the contractors' stored totals are the register's.
TEST(ContractorsExport, DemoExportsInEveryFormat) {
    const fs::path demo(TALLYBOOK_DEMO_DIR);
    if (!fs::exists(demo / "TRANSACT")) GTEST_SKIP() << "data/demo holds no register";
    for (const char* format : {"journal", "csv", "beancount", "carlog", "contractors"}) {
        ExportRun run = RunExport({format, "--data", demo.string(), "--year", "2023"});
        EXPECT_EQ(run.status, 0) << format << " " << run.err;
        EXPECT_GT(run.out.size(), 300u) << format;
    }
    const auto rows = ReadCsv(RunExport({"contractors", "--data", demo.string()}).out);
    ASSERT_GE(rows.size(), 2u);
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i][5], rows[i][6]) << rows[i][1];
}

}  // namespace
}  // namespace tallybook
