#pragma once
// Exact decimal numbers for the export. The register holds amounts and balances as doubles; an
// exported amount is written as the shortest decimal that reads back to the same double, and
// the tools that read the export (hledger above all) add those decimals exactly, without binary
// rounding. The journal keeps its running balances in this form so that it knows to the last
// digit what hledger will find.

#include <string>
#include <vector>

namespace tallybook {

struct ExactDecimal {
    bool negative = false;               // never set for zero
    std::vector<unsigned char> digits;   // least significant first, no leading zeros; 0 is empty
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
// A register amount as the export writes it: DecimalText of DecimalOf, so "12.50" for 12.5.
// It reads back as exactly the same double.
std::string MoneyText(double value);

}  // namespace tallybook
