#include "export/exact_decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace tallybook {

namespace {

using exact_decimal::kSmallLimit;
using exact_decimal::kPowersOfTen;
constexpr int kSmallDigits = exact_decimal::kSmallDigits;
// The small form keeps at most this many digits after the point (a register's values have far
// fewer).
constexpr int kSmallScale = 20;

// The large form's digits, for either form.
struct Digits {
    bool negative = false;
    std::vector<unsigned char> digits;  // least significant first
    int scale = 0;
};

Digits DigitsOf(const ExactDecimal& d) {
    if (!d.digits.empty() || d.mantissa == 0) return {d.negative, d.digits.Copy(), d.scale};
    Digits out;
    out.negative = d.mantissa < 0;
    std::uint64_t m = out.negative ? static_cast<std::uint64_t>(-d.mantissa) : static_cast<std::uint64_t>(d.mantissa);
    while (m != 0) {
        out.digits.push_back(static_cast<unsigned char>(m % 10));
        m /= 10;
    }
    out.scale = d.scale;
    return out;
}

// The canonical form of digits: trailing zeros of the fraction and leading zeros cut, small
// when it fits.
ExactDecimal Canonical(Digits d) {
    std::size_t low = 0;
    while (low < d.digits.size() && static_cast<int>(low) < d.scale && d.digits[low] == 0) ++low;
    d.digits.erase(d.digits.begin(), d.digits.begin() + static_cast<long>(low));
    d.scale -= static_cast<int>(low);
    while (!d.digits.empty() && d.digits.back() == 0) d.digits.pop_back();
    ExactDecimal out;
    if (d.digits.empty()) return out;
    out.scale = d.scale;
    if (static_cast<int>(d.digits.size()) <= kSmallDigits && d.scale <= kSmallScale) {
        std::int64_t m = 0;
        for (std::size_t i = d.digits.size(); i-- > 0;) m = m * 10 + d.digits[i];
        out.mantissa = d.negative ? -m : m;
        return out;
    }
    out.negative = d.negative;
    out.digits = LargeDigits(std::move(d.digits));
    return out;
}

// The digits of `d` with `scale` digits after the point (scale >= d.scale).
std::vector<unsigned char> DigitsAtScale(const Digits& d, int scale) {
    std::vector<unsigned char> out(static_cast<std::size_t>(scale - d.scale), 0);
    out.insert(out.end(), d.digits.begin(), d.digits.end());
    return out;
}

// -1, 0 or 1 as the magnitude a is below, equal to or above b (no leading zeros in either).
int CompareMagnitude(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

std::vector<unsigned char> TrimmedHigh(std::vector<unsigned char> v) {
    while (!v.empty() && v.back() == 0) v.pop_back();
    return v;
}

std::vector<unsigned char> AddMagnitudes(const std::vector<unsigned char>& a,
                                         const std::vector<unsigned char>& b) {
    std::vector<unsigned char> sum;
    int carry = 0;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry != 0; ++i) {
        int digit = carry + (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0);
        sum.push_back(static_cast<unsigned char>(digit % 10));
        carry = digit / 10;
    }
    return sum;
}

// a - b for a >= b.
std::vector<unsigned char> SubtractMagnitudes(const std::vector<unsigned char>& a,
                                              const std::vector<unsigned char>& b) {
    std::vector<unsigned char> difference;
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int digit = a[i] - borrow - (i < b.size() ? b[i] : 0);
        borrow = digit < 0 ? 1 : 0;
        difference.push_back(static_cast<unsigned char>(digit + 10 * borrow));
    }
    return difference;
}

ExactDecimal AddDigits(const Digits& a, const Digits& b) {
    Digits sum;
    sum.scale = std::max(a.scale, b.scale);
    std::vector<unsigned char> x = TrimmedHigh(DigitsAtScale(a, sum.scale));
    std::vector<unsigned char> y = TrimmedHigh(DigitsAtScale(b, sum.scale));
    if (a.negative == b.negative) {
        sum.digits = AddMagnitudes(x, y);
        sum.negative = a.negative;
    } else if (CompareMagnitude(x, y) >= 0) {
        sum.digits = SubtractMagnitudes(x, y);
        sum.negative = a.negative;
    } else {
        sum.digits = SubtractMagnitudes(y, x);
        sum.negative = b.negative;
    }
    return Canonical(std::move(sum));
}

}  // namespace

ExactDecimal DecimalOf(double value) {
    // The shortest digits that round-trip, in scientific form ("-1.2345e+03"); the fixed form
    // would spell out the exact binary value of a large whole number instead.
    std::array<char, 64> buffer;
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                   std::chars_format::scientific);
    (void)ec;  // the buffer is large enough for every finite double
    Digits d;
    const char* c = buffer.data();
    if (*c == '-') {
        d.negative = true;
        ++c;
    }
    int mantissaDigits = 0;
    std::int64_t mantissa = 0;  // at most 17 digits
    const char* const digitsStart = c;
    for (; c < end && *c != 'e'; ++c) {
        if (*c == '.') continue;
        mantissa = mantissa * 10 + (*c - '0');
        ++mantissaDigits;
    }
    int exponent = 0;
    std::from_chars(c + 1 + (c[1] == '+' ? 1 : 0), end, exponent);
    // The value is the digits times 10 to the power exponent - (mantissaDigits - 1).
    const int power = exponent - (mantissaDigits - 1);
    if ((power < 0 && -power <= kSmallScale) || (power >= 0 && mantissaDigits + power <= kSmallDigits)) {
        ExactDecimal small;
        if (power < 0) {
            small.mantissa = d.negative ? -mantissa : mantissa;
            small.scale = -power;
        } else {
            small.mantissa = (d.negative ? -mantissa : mantissa) * kPowersOfTen[static_cast<std::size_t>(power)];
        }
        exact_decimal::Normalise(small);
        return small;
    }
    // The large form: the digits, least significant first.
    for (const char* digit = c; digit-- > digitsStart;) {
        if (*digit != '.') d.digits.push_back(static_cast<unsigned char>(*digit - '0'));
    }
    if (power >= 0) {
        d.digits.insert(d.digits.begin(), static_cast<std::size_t>(power), 0);
    } else {
        d.scale = -power;
    }
    return Canonical(std::move(d));
}

ExactDecimal LargeDecimalOfCents(std::int64_t cents) {
    Digits d;
    d.negative = cents < 0;
    std::uint64_t m = d.negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    for (; m != 0; m /= 10) d.digits.push_back(static_cast<unsigned char>(m % 10));
    d.scale = 2;
    return Canonical(std::move(d));
}

ExactDecimal SumOf(const ExactDecimal& a, const ExactDecimal& b) {
    ExactDecimal sum;
    if (exact_decimal::SmallSum(a, b.mantissa, b.digits.empty(), b.scale, sum)) return sum;
    return AddDigits(DigitsOf(a), DigitsOf(b));
}

bool operator==(const ExactDecimal& a, const ExactDecimal& b) {
    return a.mantissa == b.mantissa && a.negative == b.negative && a.scale == b.scale && a.digits == b.digits;
}

double NearestDouble(const ExactDecimal& d) {
    // A whole number of no more than 15 digits, or one over a power of ten of up to 22 (both
    // exact doubles), divides to the nearest double; otherwise from_chars rounds the text to
    // nearest, reading the point whatever the locale.
    if (d.digits.empty() && std::llabs(d.mantissa) < 1000000000000000 && d.scale <= 18) {
        return static_cast<double>(d.mantissa) / static_cast<double>(kPowersOfTen[static_cast<std::size_t>(d.scale)]);
    }
    std::string text = DecimalText(d, 0);
    double value = 0;
    const char* begin = text.data();
    bool negative = *begin == '-';
    if (negative) ++begin;
    std::from_chars(begin, text.data() + text.size(), value, std::chars_format::fixed);
    return negative ? -value : value;
}

namespace {

// The text of a number of the small form, built leftwards from `end`; returns where it starts.
char* SmallDecimalText(const ExactDecimal& d, int minFraction, char* end) {
    char* p = end;
    std::uint64_t m = d.mantissa < 0 ? 0 - static_cast<std::uint64_t>(d.mantissa) : static_cast<std::uint64_t>(d.mantissa);
    const int fraction = std::max(d.scale, minFraction);
    for (int i = 0; i < fraction - d.scale; ++i) *--p = '0';
    for (int i = 0; i < d.scale; ++i, m /= 10) *--p = static_cast<char>('0' + m % 10);
    if (fraction > 0) *--p = '.';
    do {
        *--p = static_cast<char>('0' + m % 10);
        m /= 10;
    } while (m != 0);
    if (d.mantissa < 0) *--p = '-';
    return p;
}

}  // namespace

std::size_t DecimalTextChars(const ExactDecimal& d, char* out) {
    if (!d.digits.empty()) return 0;
    const std::uint64_t magnitude =
        d.mantissa < 0 ? 0 - static_cast<std::uint64_t>(d.mantissa) : static_cast<std::uint64_t>(d.mantissa);
    if (d.scale <= 2 && magnitude < 10000000000000000) {
        // Whole cents, written straight: the whole part, the point, two digits.
        const std::uint64_t cents = magnitude * static_cast<std::uint64_t>(kPowersOfTen[static_cast<std::size_t>(2 - d.scale)]);
        char text[kWholeNumberRoom + 4];
        char* at = text;
        if (d.mantissa < 0) *at++ = '-';
        at = WriteWholeNumber(at, cents / 100);
        const auto hundredths = static_cast<unsigned>(cents % 100);
        at[0] = '.';
        at[1] = static_cast<char>('0' + hundredths / 10);
        at[2] = static_cast<char>('0' + hundredths % 10);
        const auto length = static_cast<std::size_t>(at + 3 - text);
        std::memcpy(out, text, sizeof text);  // within kDecimalTextChars
        return length;
    }
    char buffer[kDecimalTextChars];
    const char* start = SmallDecimalText(d, 2, buffer + sizeof buffer);
    const auto length = static_cast<std::size_t>(buffer + sizeof buffer - start);
    std::memcpy(out, start, length);
    return length;
}

void AppendDecimalText(std::string& text, const ExactDecimal& d, int minFraction) {
    if (d.digits.empty() && minFraction <= kSmallScale) {
        // The small form: its digits from the lowest, then the sign.
        char buffer[kDecimalTextChars];
        text.append(SmallDecimalText(d, minFraction, buffer + sizeof buffer), buffer + sizeof buffer);
        return;
    }
    const Digits digits = DigitsOf(d);
    if (digits.negative) text.push_back('-');
    const int count = static_cast<int>(digits.digits.size());
    for (int i = std::max(count, d.scale + 1) - 1; i >= 0; --i) {
        text.push_back(static_cast<char>('0' + (i < count ? digits.digits[static_cast<std::size_t>(i)] : 0)));
        if (i == d.scale && i > 0) text.push_back('.');
    }
    int fraction = d.scale;
    if (fraction < minFraction) {
        if (fraction == 0) text.push_back('.');
        text.append(static_cast<std::size_t>(minFraction - fraction), '0');
    }
}

std::string DecimalText(const ExactDecimal& d, int minFraction) {
    std::string text;
    AppendDecimalText(text, d, minFraction);
    return text;
}

std::string MoneyText(double value) { return DecimalText(DecimalOf(value)); }

}  // namespace tallybook
