// The payroll file Payck on arbitrary bytes: it opens and counts its whole records, every record
// reads, and clearing each check not yet cleared (numbered 1 and up, as reconciliation does)
// stores its number negated and changes no other byte of the file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "platform/program_error.h"
#include "reconcile/payroll_check_file.h"

using namespace tallybook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string original(reinterpret_cast<const char*>(data), size);
    fuzz::WriteFile("Payck", original);

    Program p;
    p.platform.drives.a = fuzz::DataDir();
    OpenPayrollChecks(p);
    const long count = p.payroll.payrollCount;
    if (count != static_cast<long>(size / kPayrollRecordLength)) std::abort();
    std::string expected = original;
    for (long n = 1; n <= count; ++n) {
        ReadPayrollCheck(p, n);
        const PayrollCheckRecord read = p.payroll.current;
        if (read.month < 0 || read.month > 255 || read.day < 0 || read.day > 255) std::abort();
        if (read.checkNumber < 1) continue;
        try {
            MarkPayrollCheckCleared(p, n);
        } catch (const ProgramError&) {
            std::abort();
        }
        if (p.payroll.current.checkNumber != -read.checkNumber) std::abort();
        ReadPayrollCheck(p, n);  // the number stored is the number the program holds
        if (p.payroll.current.checkNumber != -read.checkNumber) std::abort();
        const auto bits = static_cast<std::uint16_t>(-read.checkNumber);
        const std::size_t at = static_cast<std::size_t>(n - 1) * kPayrollRecordLength + 88;
        expected[at] = static_cast<char>(bits & 0xFF);
        expected[at + 1] = static_cast<char>(bits >> 8);
    }
    CloseAllFiles(p.platform);
    if (fuzz::ReadFile("Payck") != expected) std::abort();
    return 0;
}
