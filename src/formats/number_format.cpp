#include "formats/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace tallybook {

DecimalDigits SixteenDigitForm(double magnitude) {
    // d.ddddddddddddddde+XX, correctly rounded and independent of the locale.
    char text[40];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 15);
    (void)ec;  // 40 characters always hold it
    const std::string_view form(text, static_cast<std::size_t>(end - text));
    const std::size_t e = form.find('e');
    DecimalDigits d;
    d.digits.reserve(16);
    d.digits.push_back(form[0]);
    d.digits.append(form.substr(2, e - 2));
    std::string_view exponent = form.substr(e + 1);
    if (exponent.front() == '+') exponent.remove_prefix(1);
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), d.exponent);
    return d;
}

namespace {

// Rounds to the first `keep` significant digits, halves away from zero. A carry out of the first
// digit ("999" -> "1000") raises the exponent. With keep 0 the result is a single "1" one decade
// up or empty (zero); with keep below 0 it is empty.
void RoundDigits(DecimalDigits& d, int keep) {
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    if (keep >= static_cast<int>(d.digits.size())) {
        d.digits.append(static_cast<std::size_t>(keep) - d.digits.size(), '0');
        return;
    }
    bool roundUp = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (!roundUp) return;
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
        d.digits[static_cast<std::size_t>(i)] = '0';
        --i;
    }
    if (i >= 0) {
        ++d.digits[static_cast<std::size_t>(i)];
    } else {
        d.digits.insert(d.digits.begin(), '1');
        ++d.exponent;
    }
}

// The number of whole cents of a magnitude below ten million, when it lies clearly away from a
// half cent: then rounding the magnitude itself, its 16-digit form and the computed product all
// give the same cents (the 16-digit form is within 5e-8 cents of the magnitude, the product within
// 1.2e-7), so the 16-digit form need not be made. False when the slower way must decide.
bool WholeCentsQuickly(double magnitude, std::uint64_t& cents) {
    if (!(magnitude < 1e7)) return false;
    const double hundredths = magnitude * 100;
    const double whole = std::floor(hundredths);
    const double fraction = hundredths - whole;
    if (std::fabs(fraction - 0.5) < 1e-6) return false;
    cents = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    return true;
}

// A finite value rounded to whole cents, as the digits of the number of cents (at least three,
// so that there is a digit before the point); `negative` tells whether it is below zero after
// rounding (-0.004 rounds to 0 cents and is not negative).
std::string CentsDigits(double value, bool& negative) {
    std::string cents;
    negative = false;
    std::uint64_t quick = 0;
    if (value != 0 && WholeCentsQuickly(std::fabs(value), quick)) {
        if (quick != 0) {
            char text[24];
            const auto [end, ec] = std::to_chars(text, text + sizeof text, quick);
            (void)ec;  // 24 characters hold any 64-bit number
            cents.assign(text, end);
            negative = value < 0;
        }
    } else if (value != 0) {
        DecimalDigits d = SixteenDigitForm(std::fabs(value));
        // Digits down to the hundredths: those of the whole part (exponent + 1) and two more.
        RoundDigits(d, d.exponent + 3);
        cents = d.digits;
        negative = value < 0 && !cents.empty();
    }
    if (cents.size() < 3) cents.insert(0, 3 - cents.size(), '0');
    return cents;
}

std::string NonFinite(double value) {
    std::string text = std::signbit(value) ? "-" : " ";
    text += std::isnan(value) ? "NaN" : "Inf";
    return text + " ";
}

}  // namespace

std::size_t SmallWholeNumberChars(long value, char* out) {
    out[0] = value < 0 ? '-' : ' ';
    const unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    auto [end, ec] = std::to_chars(out + 1, out + kShortNumberChars - 1, magnitude);
    (void)ec;  // seven digits fit
    *end++ = ' ';
    return static_cast<std::size_t>(end - out);
}

std::string SmallWholeNumber(long value) {
    char text[kShortNumberChars];
    return std::string(text, SmallWholeNumberChars(value, text));
}

std::string FormatPlainNumber(double value, Precision precision) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (value == 0) return " 0 ";  // negative zero included

    const int digitsAllowed = precision == Precision::Single ? 7 : 16;
    DecimalDigits d = SixteenDigitForm(std::fabs(value));
    RoundDigits(d, digitsAllowed);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    const int significant = static_cast<int>(d.digits.size());
    const int e = d.exponent;

    std::string text = value < 0 ? "-" : " ";
    // Digit positions fixed notation needs: the whole part's digits (trailing zeros included) for
    // a value of 1 or more, the zeros after the point plus the significant digits below 1.
    const int fixedPositions = e >= 0 ? std::max(e + 1, significant) : -e - 1 + significant;
    if (fixedPositions <= digitsAllowed) {
        if (e >= 0) {
            const auto whole = static_cast<std::size_t>(e + 1);
            if (d.digits.size() <= whole) {
                text += d.digits;
                text.append(whole - d.digits.size(), '0');
            } else {
                text += d.digits.substr(0, whole);
                text += '.';
                text += d.digits.substr(whole);
            }
        } else {
            text += '.';
            text.append(static_cast<std::size_t>(-e - 1), '0');
            text += d.digits;
        }
    } else {
        text += d.digits[0];
        if (significant > 1) {
            text += '.';
            text += d.digits.substr(1);
        }
        text += precision == Precision::Single ? 'E' : 'D';
        text += e < 0 ? '-' : '+';
        std::string exponent = std::to_string(std::abs(e));
        if (exponent.size() < 2) exponent.insert(0, 1, '0');
        text += exponent;
    }
    return text + " ";
}

namespace {

// The field width and the fill character of a picture.
std::size_t PictureWidth(Picture picture) {
    switch (picture) {
        case Picture::Dollars12: return 12;
        case Picture::Dollars11: return 11;
        case Picture::Asterisk13: return 13;
    }
    return 12;
}
char PictureFill(Picture picture) { return picture == Picture::Asterisk13 ? '*' : ' '; }

}  // namespace

std::size_t QuickPictureChars(Money value, Picture picture, char* out) {
    std::uint64_t cents = 0;
    if (!std::isfinite(value) || value == 0 || !WholeCentsQuickly(std::fabs(value), cents)) return 0;
    const bool negative = value < 0 && cents != 0;  // -0.001 rounds to a plain $0.00
    // Built from the right: the cents, the point, at least one dollar digit, "$" and the sign.
    char text[kShortNumberChars];
    char* at = text + sizeof text;
    for (int digit = 0; digit < 3 || cents != 0; ++digit) {
        if (digit == 2) *--at = '.';
        *--at = static_cast<char>('0' + cents % 10);
        cents /= 10;
    }
    *--at = '$';
    if (negative) *--at = '-';
    const auto length = static_cast<std::size_t>(text + sizeof text - at);
    const std::size_t width = PictureWidth(picture);
    if (length > width) return 0;  // the "%" form is rare: FormatWithPicture makes it
    std::fill(out, out + (width - length), PictureFill(picture));
    std::copy(at, at + length, out + (width - length));
    return width;
}

std::string FormatWithPicture(Money value, Picture picture) {
    const std::size_t width = PictureWidth(picture);
    const char fill = PictureFill(picture);

    // No field holds an infinity or a NaN: marked like any value too wide for the field.
    if (!std::isfinite(value)) {
        std::string mark = NonFinite(value);  // sign position, letters, trailing blank
        if (mark[0] == ' ') mark.erase(0, 1);
        mark.pop_back();
        return "%" + mark;
    }

    // Most amounts: the cents worked out quickly and the text built in place.
    char quick[kShortNumberChars];
    if (const std::size_t length = QuickPictureChars(value, picture, quick)) return std::string(quick, length);

    bool negative = false;
    const std::string cents = CentsDigits(value, negative);
    // The sign, "$", the whole dollars, "." and the two digits of the cents, built in place.
    const std::size_t length = (negative ? 2 : 1) + cents.size() + 1;
    std::string text;
    if (length > width) {
        text = "%";
    } else {
        text.assign(width - length, fill);
    }
    text += negative ? "-$" : "$";
    text.append(cents, 0, cents.size() - 2);
    text += '.';
    text.append(cents, cents.size() - 2, 2);
    return text;
}

Money AmountInWholeCents(Money value) {
    if (!std::isfinite(value)) return value;
    bool negative = false;
    std::string text = CentsDigits(value, negative);
    text.insert(text.size() - 2, 1, '.');
    double rounded = 0;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return negative ? -rounded : rounded;
}

}  // namespace tallybook
