/*
 * Tests for the payroll check file. Opening it counts only whole 90-byte records and leaves a
 * missing file in place as an empty one. Reading record n fills `payroll.current` with month, day,
 * check number and MBF amount. Marking a check cleared negates its number and rewrites just that
 * record's two check-number bytes.
 */
#include "reconcile/payroll_check_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "reconcile/reconcile_fixture.h"

namespace tallybook::test {
namespace {

// One file case: `bytes` of filler written as Payck, and the record count expected after opening.
struct CountCase {
    const char* name;
    int bytes;  // -1: no file
    long count;
};

// Lets gtest name each parameter by its `name` in failure output.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class PayrollCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(PayrollCount, CountsWholeRecordsOnly) {
    TestProgram t;
    if (GetParam().bytes >= 0) t.writeFile("Payck", std::string(static_cast<std::size_t>(GetParam().bytes), '\x07'));
    OpenPayrollChecks(t.p);
    EXPECT_EQ(t.p.payroll.payrollCount, GetParam().count);
    // A missing file exists after opening, and no case changes a file's size (a missing one ends
    // at 0).
    EXPECT_TRUE(std::filesystem::exists(t.dir.path / "Payck"));
    EXPECT_EQ(std::filesystem::file_size(t.dir.path / "Payck"),
              static_cast<std::uintmax_t>(std::max(GetParam().bytes, 0)));
}

// 89 bytes is short of one record, so 0; 185 is 2 × 90 + 5, so 2.
INSTANTIATE_TEST_SUITE_P(Files, PayrollCount,
                         ::testing::Values(CountCase{"missing", -1, 0}, CountCase{"empty", 0, 0},
                                           CountCase{"short", 89, 0}, CountCase{"one", 90, 1},
                                           // every record counts, even one of zero bytes
                                           CountCase{"two_and_a_piece", 185, 2}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(PayrollCheckFile, ReadsTheFourFieldsOfARecord) {
    TestProgram t;
    std::string r2 = PayrollRecord(12, 31, -1234, 0, 2);
    // 612.40 is not exact in binary; this MBF double is what another program stores for it
    // (its two lowest bits set), and it reads as the double nearest 612.40.
    const unsigned char amount[8] = {0x9B, 0x99, 0x99, 0x99, 0x99, 0x19, 0x19, 0x8A};
    // Offset 56 holds record 2's eight amount bytes.
    r2.replace(56, 8, reinterpret_cast<const char*>(amount), 8);
    t.writeFile("Payck", PayrollRecord(1, 15, 501, 50, 1) + r2);
    OpenPayrollChecks(t.p);
    const PayrollCheckRecord& c = t.p.payroll.current;

    ReadPayrollCheck(t.p, 2);
    EXPECT_EQ(c.month, 12);
    EXPECT_EQ(c.day, 31);
    EXPECT_EQ(c.checkNumber, -1234);
    EXPECT_EQ(c.amount, 612.40);

    ReadPayrollCheck(t.p, 1);
    EXPECT_EQ(c.month, 1);
    EXPECT_EQ(c.day, 15);
    EXPECT_EQ(c.checkNumber, 501);
    EXPECT_EQ(c.amount, 50.0);

    // Index 0 leaves `current` as record 1 left it.
    ReadPayrollCheck(t.p, 0);  // nothing read
    EXPECT_EQ(c.checkNumber, 501);
}

TEST(PayrollCheckFile, MarkingClearedChangesOnlyTheCheckNumberBytes) {
    TestProgram t;
    const std::string file = PayrollRecord(1, 15, 1, 10, 1) + PayrollRecord(1, 20, 2, 20, 2) +
                             PayrollRecord(1, 31, 1234, 30, 3) + PayrollRecord(2, 1, 4, 40, 4) +
                             "tail!";
    t.writeFile("Payck", file);
    OpenPayrollChecks(t.p);
    ReadPayrollCheck(t.p, 3);
    // Check 1234 becomes -1234; the other records and the five trailing bytes stay as written.
    MarkPayrollCheckCleared(t.p, 3);
    EXPECT_EQ(t.p.payroll.current.checkNumber, -1234);
    // -1234 is FB2E, stored low byte first.
    std::string expected = file;
    // Record 3 starts at 2 × 90 = 180, so its check number sits at 268.
    expected.replace(2 * 90 + 88, 2, "\x2E\xFB");
    EXPECT_EQ(t.readFile("Payck"), expected);
}

}  // namespace
}  // namespace tallybook::test
