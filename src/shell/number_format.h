#pragma once
// How numbers are written on screen and paper: plain numbers and the three dollar pictures.

#include <string>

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

enum class Picture {
    Dollars12,   // "$$#######.##"  12 columns, blank fill
    Dollars11,   // "$$######.##"   11 columns, blank fill
    Asterisk13,  // "**$#######.##" 13 columns, asterisk fill
};

// A Money value rounded to cents and written in the picture; a value too wide for the field is
// written in full after a "%" mark.
std::string FormatWithPicture(Money value, Picture picture);

}  // namespace tallybook
