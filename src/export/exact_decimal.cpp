#include "export/exact_decimal.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace tallybook {

namespace {

void Normalise(ExactDecimal& d) {
    // Trailing zeros of the fraction, then leading zeros of the whole number.
    std::size_t low = 0;
    while (low < d.digits.size() && static_cast<int>(low) < d.scale && d.digits[low] == 0) ++low;
    d.digits.erase(d.digits.begin(), d.digits.begin() + static_cast<long>(low));
    d.scale -= static_cast<int>(low);
    while (!d.digits.empty() && d.digits.back() == 0) d.digits.pop_back();
    if (d.digits.empty()) {
        d.scale = 0;
        d.negative = false;
    }
}

// The digits of `d` with `scale` digits after the point (scale >= d.scale).
std::vector<unsigned char> DigitsAtScale(const ExactDecimal& d, int scale) {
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

}  // namespace

ExactDecimal DecimalOf(double value) {
    // The shortest digits that round-trip, in scientific form ("-1.2345e+03"); the fixed form
    // would spell out the exact binary value of a large whole number instead.
    std::array<char, 64> buffer;
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                   std::chars_format::scientific);
    (void)ec;  // the buffer is large enough for every finite double
    ExactDecimal d;
    const char* c = buffer.data();
    if (*c == '-') {
        d.negative = true;
        ++c;
    }
    int mantissaDigits = 0;
    for (; c < end && *c != 'e'; ++c) {
        if (*c == '.') continue;
        d.digits.push_back(static_cast<unsigned char>(*c - '0'));
        ++mantissaDigits;
    }
    int exponent = 0;
    std::from_chars(c + 1 + (c[1] == '+' ? 1 : 0), end, exponent);
    std::reverse(d.digits.begin(), d.digits.end());
    // The value is the digits times 10 to the power exponent - (mantissaDigits - 1).
    const int power = exponent - (mantissaDigits - 1);
    if (power >= 0) {
        d.digits.insert(d.digits.begin(), static_cast<std::size_t>(power), 0);
    } else {
        d.scale = -power;
    }
    Normalise(d);
    return d;
}

ExactDecimal operator-(const ExactDecimal& a) {
    ExactDecimal d = a;
    d.negative = !a.negative && !a.digits.empty();
    return d;
}

ExactDecimal operator+(const ExactDecimal& a, const ExactDecimal& b) {
    ExactDecimal sum;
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
    Normalise(sum);
    return sum;
}

ExactDecimal operator-(const ExactDecimal& a, const ExactDecimal& b) { return a + (-b); }

bool operator==(const ExactDecimal& a, const ExactDecimal& b) {
    return a.negative == b.negative && a.scale == b.scale && a.digits == b.digits;
}

bool IsZero(const ExactDecimal& d) { return d.digits.empty(); }

double NearestDouble(const ExactDecimal& d) {
    // from_chars rounds to nearest and reads the point whatever the locale.
    std::string text = DecimalText(d, 0);
    double value = 0;
    const char* begin = text.data();
    bool negative = *begin == '-';
    if (negative) ++begin;
    std::from_chars(begin, text.data() + text.size(), value, std::chars_format::fixed);
    return negative ? -value : value;
}

std::string DecimalText(const ExactDecimal& d, int minFraction) {
    std::string text;
    if (d.negative) text.push_back('-');
    const int count = static_cast<int>(d.digits.size());
    for (int i = std::max(count, d.scale + 1) - 1; i >= 0; --i) {
        text.push_back(static_cast<char>('0' + (i < count ? d.digits[static_cast<std::size_t>(i)] : 0)));
        if (i == d.scale && i > 0) text.push_back('.');
    }
    int fraction = d.scale;
    if (fraction < minFraction) {
        if (fraction == 0) text.push_back('.');
        text.append(static_cast<std::size_t>(minFraction - fraction), '0');
    }
    return text;
}

std::string MoneyText(double value) { return DecimalText(DecimalOf(value)); }

}  // namespace tallybook
