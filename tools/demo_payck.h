#pragma once
// Builds the bytes of a Payck file from a readable list, one payroll check per line:
//
//     month|day|check number|amount
//
// A negative check number is a check already marked cleared, 0 a pay record with no check to
// reconcile. The payroll program's own figures, which this program never reads, are left 0.
// Blank lines and lines starting with "#" are skipped; a line may end in CR LF or LF. A missing
// field, a number that is not one, a month outside 1-12, a day outside 1-31 or a check number
// that does not fit 16 bits is refused with the line's number.

#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "demo_contract.h"
#include "reconcile/payroll_check_file.h"

namespace tallybook::tools {

template <class Number>
Number CheckedNumber(std::string_view field, const char* what, Number low, Number high, int lineNumber) {
    Number value{};
    auto [rest, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (ec != std::errc() || rest != field.data() + field.size() || field.empty() || value < low ||
        value > high) {
        throw std::invalid_argument("line " + std::to_string(lineNumber) + ": " + what + " \"" +
                                    std::string(field) + "\" is not a number from " +
                                    std::to_string(low) + " to " + std::to_string(high));
    }
    return value;
}

inline std::string MakePayrollFile(std::string_view text) {
    std::string file;
    int lineNumber = 0;
    std::string_view line;
    while (NextListLine(text, lineNumber, line)) {

        std::vector<std::string_view> f = SplitFields(line);
        if (f.size() != 4) {
            throw std::invalid_argument("line " + std::to_string(lineNumber) +
                                        ": expected 4 fields separated by |");
        }
        PayrollCheckBytes bytes{};
        PutByte(bytes, payck::kMonth, CheckedNumber(f[0], "month", 1, 12, lineNumber));
        PutByte(bytes, payck::kDay, CheckedNumber(f[1], "day", 1, 31, lineNumber));
        PutInt16(bytes, payck::kCheckNumber,
                 CheckedNumber(f[2], "check number", -32768, 32767, lineNumber));
        PutDouble(bytes, payck::kAmount,
                  CheckedNumber(f[3], "amount", -1e15, 1e15, lineNumber));
        file.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    return file;
}

}  // namespace tallybook::tools
