#pragma once
// How numbers are written on screen and paper: plain numbers and the three dollar pictures.

#include <concepts>
#include <string>
#include <utility>

#include "platform/values.h"

namespace tallybook {

enum class Precision {
    Single,  // 7 significant digits, exponent letter E: counts, dates, numbers of things
    Double,  // 16 significant digits, exponent letter D: Money and money totals
};

// Sign position ("-" or a blank), the digits, one trailing blank: 5 gives " 5 ", -3 gives "-3 ",
// 0.5 gives " .5 ", 12345678 in single precision gives " 1.234568E+07 ".
std::string FormatPlainNumber(double value, Precision precision);
// The usual case: a single-precision plain number.
inline std::string PlainNumber(double value) { return FormatPlainNumber(value, Precision::Single); }
// A whole number (a count, a day, a record or check number) the same way: one of more than seven
// digits is rounded to seven, as single precision shows it.
// A whole number of at most seven digits as PlainNumber writes it: its digits exactly.
std::string SmallWholeNumber(long value);
template <std::integral Number>
std::string PlainNumber(Number value) {
    // Up to seven digits nothing is rounded, so the digits need no decimal conversion.
    if (std::cmp_greater(value, -10000000) && std::cmp_less(value, 10000000)) {
        return SmallWholeNumber(static_cast<long>(value));
    }
    return FormatPlainNumber(static_cast<double>(value), Precision::Single);
}

// A nonzero finite magnitude as its 16 significant decimal digits (no leading zero) and the
// decimal exponent of the first digit: 1234.5 is "1234500000000000" and 3. The plain numbers, the
// pictures and the amount in words all round from this form, so a sum like 0.1 + 0.2 shows as .3
// and 2.345 rounds to 2.35 although neither is exact in binary.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};
DecimalDigits SixteenDigitForm(double magnitude);

enum class Picture {
    Dollars12,   // "$$#######.##"  12 columns, blank fill
    Dollars11,   // "$$######.##"   11 columns, blank fill
    Asterisk13,  // "**$#######.##" 13 columns, asterisk fill
};

// A Money value rounded to cents and written in the picture; a value too wide for the field is
// written in full after a "%" mark.
std::string FormatWithPicture(Money value, Picture picture);

// The listing lines format their numbers into a small buffer of their own rather than into a
// new string each time. kShortNumberChars holds any SmallWholeNumber and any picture the quick
// way below makes.
inline constexpr std::size_t kShortNumberChars = 24;
// SmallWholeNumber's text at `out`; returns its length.
std::size_t SmallWholeNumberChars(long value, char* out);
// FormatWithPicture's text at `out` for the usual amounts (finite, below ten million, clearly
// away from a half cent, fitting the field); returns its length, or 0 when FormatWithPicture
// must make it.
std::size_t QuickPictureChars(Money value, Picture picture, char* out);

// The amount the pictures show: rounded to whole cents as FormatWithPicture rounds (halves away
// from zero, from the 16-digit decimal form), as the double nearest those cents. 12.999 gives
// 13.00 and 1.005 gives 1.01; a value that rounds to no cents gives 0.
Money AmountInWholeCents(Money value);

}  // namespace tallybook
