// The demo business's Payck file is what the generator makes of its readable list, and the
// program reads it as that list says.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "../../tools/demo_payck.h"
#include "reconcile/payroll_check_file.h"
#include "support/harness.h"

namespace tallybook {
namespace {

namespace fs = std::filesystem;
using test::TestProgram;

TEST(DemoPayroll, ShippedPayckIsTheGeneratedOne) {
    std::string shipped = test::ReadDemoFile("Payck");
    ASSERT_FALSE(shipped.empty());
    EXPECT_EQ(tools::MakePayrollFile(test::ReadDemoFile("payroll.txt")), shipped)
        << "data/demo/Payck is out of date: build the demo_payck target";
}

TEST(DemoPayroll, GeneratorWritesTheFieldsAtTheirOffsetsAndRefusesWhatTheyCannotHold) {
    std::string record = tools::MakePayrollFile("# comment\r\n\r\n12|31|-2|80\r\n");
    ASSERT_EQ(record.size(), 90u);
    std::string expected(90, '\0');
    expected[0] = 12;
    expected[1] = 31;
    expected.replace(56, 8, std::string("\0\0\0\0\0\0\x20\x87", 8));  // 80
    expected.replace(88, 2, "\xFE\xFF");                             // -2
    EXPECT_EQ(record, expected);

    for (const char* bad : {"13|1|1|1", "1|0|1|1", "1|1|32768|1", "1|1|1|12x", "1|1|1", "1|1||1",
                            "1|1|1|1|1"}) {
        EXPECT_THROW(tools::MakePayrollFile(bad), std::invalid_argument) << bad;
    }
}

TEST(DemoPayroll, ReadsThroughTheProgramsPayrollFile) {
    TestProgram t;
    fs::copy_file(test::DemoDir() / "Payck", t.dir.path / "Payck");
    OpenPayrollChecks(t.p);
    ASSERT_EQ(t.p.payroll.payrollCount, 17);
    // The August check still outstanding.
    ReadPayrollCheck(t.p, 11);
    const PayrollCheckRecord& c = t.p.payroll.current;
    EXPECT_EQ(c.month, 8);
    EXPECT_EQ(c.day, 15);
    EXPECT_EQ(c.checkNumber, 2110);
    EXPECT_EQ(c.amount, 1102.44);
    // Cleared checks, a record with no check, and open checks all take part.
    int cleared = 0, noCheck = 0, open = 0;
    for (long n = 1; n <= t.p.payroll.payrollCount; ++n) {
        ReadPayrollCheck(t.p, n);
        (c.checkNumber < 0 ? cleared : c.checkNumber == 0 ? noCheck : open)++;
    }
    EXPECT_EQ(cleared, 9);
    EXPECT_EQ(noCheck, 1);
    EXPECT_EQ(open, 7);
}

}  // namespace
}  // namespace tallybook
