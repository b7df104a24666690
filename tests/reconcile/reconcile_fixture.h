#pragma once
// Files for the reconciliation tests: payroll records made byte by byte, with every byte the
// program does not interpret filled with a pattern, and registers laid down before a run.

#include <string>

#include "platform/mbf.h"
#include "reconcile/compare_bank_statement.h"
#include "register/register_fixture.h"

namespace tallybook::test {

// A 90-byte payroll record. The payroll program's own figures are stand-in bytes that differ
// from record to record (`seed`), so a test sees whether any of them moved.
inline std::string PayrollRecord(int month, int day, int checkNumber, double amount, int seed) {
    std::string r(90, '\0');
    for (int i = 0; i < 90; ++i) r[static_cast<std::size_t>(i)] = static_cast<char>((seed * 31 + i * 7 + 3) & 0xFF);
    r[0] = static_cast<char>(month);
    r[1] = static_cast<char>(day);
    unsigned char mbf[8];
    DoubleToMbf(amount, mbf);
    r.replace(56, 8, reinterpret_cast<const char*>(mbf), 8);
    const auto bits = static_cast<unsigned>(checkNumber) & 0xFFFF;
    r[88] = static_cast<char>(bits & 0xFF);
    r[89] = static_cast<char>(bits >> 8);
    return r;
}

// Gives each register record what another program may have stored and this program does not
// show: the lowest mantissa bits of its three MBF amounts set (they read as the same values), a
// class byte of 150 and a contractor byte of 201 (both read as 0), and a code page 437 letter at
// the end of the payee.
inline std::string WithForeignBytes(std::string bytes) {
    for (std::size_t at = 0; at + 80 <= bytes.size(); at += 80) {
        for (std::size_t field : {50u, 64u, 72u}) {
            if (bytes[at + field + 7] != 0) bytes[at + field] = static_cast<char>(bytes[at + field] | 0x01);
        }
        bytes[at + 58] = static_cast<char>(150);
        bytes[at + 59] = static_cast<char>(201);
        bytes[at + 49] = static_cast<char>(0x82);
    }
    return bytes;
}

// Bank 1 for a January statement ending on the 31st: a deposit of 1250, three checks of which
// the user clears the last, and a deposit and a check in February; bank 2 has a deposit before
// and a check after the statement date. The payroll checks: 50 on Jan 15 (not cleared), 75 on
// Jan 31 (cleared) and 40 on Feb 15.
inline std::vector<TransactionRecord> ExampleRegister() {
    return {
        MakeTransaction(1, 2, "Opening deposit", "", 1250, 1, 1, 0, 1250, 0),
        MakeTransaction(1, 5, "Savings deposit", "", 500, 1, 2, 0, 1250, 500),
        MakeTransaction(1, 10, "Seed order", "Green Supply", 100, 2, 1, 101, 1150, 500),
        MakeTransaction(1, 20, "Fuel", "Valley Oil", 50, 2, 1, 102, 1100, 500),
        MakeTransaction(1, 25, "Mower repair", "Ace Small Engine", 100, 2, 1, 103, 1000, 500),
        MakeTransaction(2, 3, "Lawn service", "", 300, 1, 1, 0, 1300, 500),
        MakeTransaction(2, 5, "Rent", "Hill Properties", 100, 3, 1, 104, 1200, 500),
        MakeTransaction(2, 6, "Bank fee", "Citizens", 20, 2, 2, 7, 1200, 480),
    };
}

inline std::string ExamplePayroll() {
    return PayrollRecord(1, 15, 501, 50, 1) + PayrollRecord(1, 31, 502, 75, 2) +
           PayrollRecord(2, 15, 503, 40, 3);
}

// Runs a reconciliation with the drive question answered A, then `keys`. True when the keys ran
// out while the program waited.
inline bool Reconcile(TestProgram& t, std::string_view keys) {
    t.keys("A");
    t.keys(keys);
    return t.run(CompareBankStatement);
}

// The twelve summary lines as printed for the values in the order of the summary (each as its
// picture shows it, without the leading blanks), one per line.
inline std::string Summary(const std::array<std::string, 10>& v) {
    auto at12 = [](const std::string& s) { return std::string(12 - s.size(), ' ') + s; };
    return " Bank Balance on Computer Statement Date" + at12(v[0]) + "\n" +
           " + Checks not cashed                    " + at12(v[1]) + "\n" +
           " + Payroll Checks not cashed            " + at12(v[2]) + "\n" +
           " Adjusted Balance                       " + at12(v[3]) + "\n" +
           " \n" +
           " Bank Statement                         " + at12(v[4]) + "\n" +
           " Difference, Should be Zero             " + at12(v[5]) + "\n" +
           "\n" +
           " Deposits after statement date          " + at12(v[6]) + "\n" +
           " Checks withdrawn after statement date  " + at12(v[7]) + "\n" +
           " Payroll Checks after statement date    " + at12(v[8]) + "\n" +
           " Current Balance if no difference       " + at12(v[9]) + "\n";
}

// The line below the summary while the reconciliation waits for a key, as Rows gives it.
inline constexpr const char* kPressAnyKey = " Press any key to continue\n";

// The lines of `text` with their trailing blanks cut, as Rows gives screen rows.
inline std::string OnScreen(const std::string& text) {
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        out += TrimRight(text.substr(start, end - start)) + "\n";
        start = end + 1;
    }
    return out;
}

}  // namespace tallybook::test
