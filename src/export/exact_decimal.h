#pragma once
// Exact decimal numbers for the export. The register holds amounts and balances as doubles; an
// exported amount is written as the shortest decimal that reads back to the same double, and
// the tools that read the export (hledger above all) add those decimals exactly, without binary
// rounding. The journal keeps its running balances in this form so that it knows to the last
// digit what hledger will find.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "formats/digits.h"

namespace tallybook {

// The decimal digits of a number of the large form, least significant first, kept apart: a
// number of the small form (nearly every one) holds none and is copied, moved and destroyed
// like its plain fields.
class LargeDigits {
public:
    LargeDigits() = default;
    explicit LargeDigits(std::vector<unsigned char> digits)
        : held_(digits.empty() ? nullptr : std::make_unique<std::vector<unsigned char>>(std::move(digits))) {}
    LargeDigits(const LargeDigits& other)
        : held_(other.held_ ? std::make_unique<std::vector<unsigned char>>(*other.held_) : nullptr) {}
    LargeDigits& operator=(const LargeDigits& other) {
        if (this != &other) held_ = other.held_ ? std::make_unique<std::vector<unsigned char>>(*other.held_) : nullptr;
        return *this;
    }
    LargeDigits(LargeDigits&&) noexcept = default;
    LargeDigits& operator=(LargeDigits&&) noexcept = default;
    ~LargeDigits() = default;

    bool empty() const { return held_ == nullptr; }
    // The digits (none for the small form).
    std::vector<unsigned char> Copy() const { return held_ ? *held_ : std::vector<unsigned char>(); }
    friend bool operator==(const LargeDigits& a, const LargeDigits& b) {
        return a.empty() || b.empty() ? a.empty() == b.empty() : *a.held_ == *b.held_;
    }

private:
    std::unique_ptr<std::vector<unsigned char>> held_;
};

// A number is kept in one canonical form, so that equal numbers have equal fields: while its
// digits fit, mantissa / 10^scale (|mantissa| below 10^18, the amounts and balances of any
// business), else its decimal digits in `digits`. Sums of the small form cost no allocation.
struct ExactDecimal {
    std::int64_t mantissa = 0;  // the small form (digits empty)
    bool negative = false;      // the large form's sign, never set for zero
    LargeDigits digits;         // the large form: least significant first, no leading zeros
    int scale = 0;              // digits after the decimal point, no trailing zeros
};

// The shortest decimal that reads back as `value` (which must be finite).
ExactDecimal DecimalOf(double value);
// The sum of two numbers of either form. operator+ and operator- add two small numbers in
// place (a walk over the register adds millions of them) and leave the rest to this.
ExactDecimal SumOf(const ExactDecimal& a, const ExactDecimal& b);
bool operator==(const ExactDecimal& a, const ExactDecimal& b);

namespace exact_decimal {

// The small form holds mantissas below this, so that negating one never overflows and a sum of
// two stays inside 64 bits.
inline constexpr std::int64_t kSmallLimit = 1000000000000000000;  // 10^18
inline constexpr int kSmallDigits = 18;
inline constexpr std::array<std::int64_t, 19> kPowersOfTen = {
    1,          10,          100,          1000,          10000,          100000,          1000000,
    10000000,   100000000,   1000000000,   10000000000,   100000000000,   1000000000000,   10000000000000,
    100000000000000, 1000000000000000, 10000000000000000, 100000000000000000, 1000000000000000000};

// The fraction's trailing zeros of a small number cut, 0 with scale 0.
inline void Normalise(ExactDecimal& d) {
    if (d.mantissa == 0) {
        d.scale = 0;
        return;
    }
    while (d.scale > 0 && d.mantissa % 10 == 0) {
        d.mantissa /= 10;
        --d.scale;
    }
}

// The small mantissa m raised to `by` more digits of scale; false when it would not stay small.
inline bool Rescale(std::int64_t m, int by, std::int64_t& out) {
    if (by == 0) return out = m, true;
    if (by > kSmallDigits) return m == 0 ? (out = 0, true) : false;
    if (__builtin_mul_overflow(m, kPowersOfTen[static_cast<std::size_t>(by)], &out)) return false;
    return out < kSmallLimit && out > -kSmallLimit;
}

// a plus the small number bMantissa / 10^bScale into `sum` (which is 0) when a is small too and
// the sum stays small; false otherwise.
inline bool SmallSum(const ExactDecimal& a, std::int64_t bMantissa, bool bSmall, int bScale, ExactDecimal& sum) {
    if (!a.digits.empty() || !bSmall) return false;
    const int scale = a.scale > bScale ? a.scale : bScale;
    std::int64_t x = 0;
    std::int64_t y = 0;
    if (!Rescale(a.mantissa, scale - a.scale, x) || !Rescale(bMantissa, scale - bScale, y)) return false;
    const std::int64_t total = x + y;  // both below 10^18: no overflow
    if (total >= kSmallLimit || total <= -kSmallLimit) return false;
    sum.mantissa = total;
    sum.scale = scale;
    Normalise(sum);
    return true;
}

}  // namespace exact_decimal

inline ExactDecimal operator+(const ExactDecimal& a, const ExactDecimal& b) {
    ExactDecimal sum;
    if (exact_decimal::SmallSum(a, b.mantissa, b.digits.empty(), b.scale, sum)) return sum;
    return SumOf(a, b);
}

inline ExactDecimal operator-(const ExactDecimal& a) {
    ExactDecimal d = a;
    d.mantissa = -a.mantissa;
    d.negative = !a.negative && !a.digits.empty();
    return d;
}

inline ExactDecimal operator-(const ExactDecimal& a, const ExactDecimal& b) {
    ExactDecimal difference;
    if (exact_decimal::SmallSum(a, -b.mantissa, b.digits.empty(), b.scale, difference)) return difference;
    return SumOf(a, -b);
}

inline bool IsZero(const ExactDecimal& d) { return d.mantissa == 0 && d.digits.empty(); }
// The double nearest to the number.
double NearestDouble(const ExactDecimal& d);

// Plain decimal notation: an optional minus sign, at least one digit before the point, and at
// least `minFraction` digits after it (filled with zeros), never an exponent: "-1234.50",
// "0.30000000000000004".
std::string DecimalText(const ExactDecimal& d, int minFraction = 2);
// DecimalText appended to `out`.
void AppendDecimalText(std::string& out, const ExactDecimal& d, int minFraction = 2);
// Room WriteWholeNumber needs at its `out`.
inline constexpr std::size_t kWholeNumberRoom = 24;
// The decimal digits of n written at `out`, which has room for kWholeNumberRoom bytes (some
// past the digits are written over); returns where the digits end.
inline char* WriteWholeNumber(char* out, std::uint64_t n) {
    // Built from the right in a buffer of its own, then moved whole.
    char text[2 * kWholeNumberRoom];
    char* const end = text + kWholeNumberRoom;
    char* const at = DigitsBefore(end, n);
    std::memcpy(out, at, kWholeNumberRoom);
    return out + (end - at);
}

// A whole number of cents as CentsTextChars writes it, built leftwards so that it ends just
// before `end` (the kCentsTextChars bytes before it are room enough): returns where it starts.
inline char* WriteCentsLeftward(char* end, std::int64_t cents) {
    std::uint64_t m = cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    char* at = end - 3;
    std::memcpy(at + 1, kDigitPairs + 2 * (m % 100), 2);
    *at = '.';
    at = DigitsBefore(at, m / 100);
    if (cents < 0) *--at = '-';
    return at;
}

// The most characters CentsTextChars writes.
inline constexpr std::size_t kCentsTextChars = kWholeNumberRoom + 4;
// A whole number of cents as DecimalText writes it ("-12.50" for -1250), written at `out`,
// which has room for kCentsTextChars: its length.
inline std::size_t CentsTextChars(std::int64_t cents, char* out) {
    const std::uint64_t m = cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    char* at = out;
    if (cents < 0) *at++ = '-';
    at = WriteWholeNumber(at, m / 100);
    const auto hundredths = static_cast<unsigned>(m % 100);
    at[0] = '.';
    at[1] = static_cast<char>('0' + hundredths / 10);
    at[2] = static_cast<char>('0' + hundredths % 10);
    return static_cast<std::size_t>(at + 3 - out);
}

// The most characters DecimalTextChars writes.
inline constexpr std::size_t kDecimalTextChars = 48;
// DecimalText (two digits after the point at least) of a number of the small form, written at
// `out`, which has room for kDecimalTextChars: its length, or 0 for a number of the large form.
std::size_t DecimalTextChars(const ExactDecimal& d, char* out);
// A whole number of cents: "-12.50" for -1250.
ExactDecimal LargeDecimalOfCents(std::int64_t cents);  // one of 10^18 or more in magnitude
inline ExactDecimal DecimalOfCents(std::int64_t cents) {
    if (cents >= exact_decimal::kSmallLimit || cents <= -exact_decimal::kSmallLimit) return LargeDecimalOfCents(cents);
    ExactDecimal d;
    d.mantissa = cents;
    d.scale = 2;
    exact_decimal::Normalise(d);
    return d;
}
// A register amount as the export writes it: DecimalText of DecimalOf, so "12.50" for 12.5.
// It reads back as exactly the same double.
std::string MoneyText(double value);

}  // namespace tallybook
