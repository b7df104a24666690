#pragma once
// Exact decimal numbers for the export. The register holds amounts and balances as doubles; an
// exported amount is written as the shortest decimal that reads back to the same double, and
// the tools that read the export (hledger above all) add those decimals exactly, without binary
// rounding. The journal keeps its running balances in this form so that it knows to the last
// digit what hledger will find.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tallybook {

// A number is kept in one canonical form, so that equal numbers have equal fields: while its
// digits fit, mantissa / 10^scale (|mantissa| below 10^18, the amounts and balances of any
// business), else its decimal digits in `digits`. Sums of the small form cost no allocation.
struct ExactDecimal {
    std::int64_t mantissa = 0;           // the small form (digits empty)
    bool negative = false;               // the large form's sign, never set for zero
    std::vector<unsigned char> digits;   // the large form: least significant first, no leading zeros
    int scale = 0;                       // digits after the decimal point, no trailing zeros
};

// The shortest decimal that reads back as `value` (which must be finite).
ExactDecimal DecimalOf(double value);
ExactDecimal operator+(const ExactDecimal& a, const ExactDecimal& b);
ExactDecimal operator-(const ExactDecimal& a, const ExactDecimal& b);
ExactDecimal operator-(const ExactDecimal& a);
bool operator==(const ExactDecimal& a, const ExactDecimal& b);
bool IsZero(const ExactDecimal& d);
// The double nearest to the number.
double NearestDouble(const ExactDecimal& d);

// Plain decimal notation: an optional minus sign, at least one digit before the point, and at
// least `minFraction` digits after it (filled with zeros), never an exponent: "-1234.50",
// "0.30000000000000004".
std::string DecimalText(const ExactDecimal& d, int minFraction = 2);
// DecimalText appended to `out`.
void AppendDecimalText(std::string& out, const ExactDecimal& d, int minFraction = 2);
// The most characters DecimalTextChars writes.
inline constexpr std::size_t kDecimalTextChars = 48;
// DecimalText (two digits after the point at least) of a number of the small form, written at
// `out`, which has room for kDecimalTextChars: its length, or 0 for a number of the large form.
std::size_t DecimalTextChars(const ExactDecimal& d, char* out);
// A whole number of cents: "-12.50" for -1250.
ExactDecimal DecimalOfCents(std::int64_t cents);
// A register amount as the export writes it: DecimalText of DecimalOf, so "12.50" for 12.5.
// It reads back as exactly the same double.
std::string MoneyText(double value);

}  // namespace tallybook
