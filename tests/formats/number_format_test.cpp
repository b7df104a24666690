#include "formats/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace tallybook {
namespace {

struct PlainCase {
    double value;
    Precision precision;
    const char* text;
};

constexpr Precision S = Precision::Single;
constexpr Precision D = Precision::Double;

TEST(FormatPlainNumber, FixedAndExponentForms) {
    const PlainCase cases[] = {
        // Sign position, digits, one trailing blank.
        {5, S, " 5 "},
        {-3, S, "-3 "},
        {0, S, " 0 "},
        {-0.0, S, " 0 "},
        {0.5, S, " .5 "},
        {-0.5, S, "-.5 "},
        {1987, S, " 1987 "},
        {12.75, S, " 12.75 "},
        {15, S, " 15 "},
        // Seven significant digits in single precision.
        {1234567, S, " 1234567 "},
        {-1234567, S, "-1234567 "},
        {123456.78, S, " 123456.8 "},
        {1.2345675, S, " 1.234568 "},  // half away from zero on the decimal text
        {12345678, S, " 1.234568E+07 "},
        {-12345678, S, "-1.234568E+07 "},
        {10000000, S, " 1E+07 "},
        {9999999.5, S, " 1E+07 "},  // rounds up into the eighth digit position
        {9999999.4, S, " 9999999 "},
        {100000000, S, " 1E+08 "},
        {12000000, S, " 1.2E+07 "},
        // Below 1: zeros after the point count as digit positions.
        {0.0001234, S, " .0001234 "},
        {0.00001234, S, " 1.234E-05 "},
        {0.0000001, S, " .0000001 "},
        {1e-8, S, " 1E-08 "},
        {-1e-8, S, "-1E-08 "},
        {0.01234567, S, " 1.234567E-02 "},
        {0.1234567, S, " .1234567 "},
        {0.12345675, S, " .1234568 "},
        {1e-30, S, " 1E-30 "},
        // Sixteen significant digits in double precision.
        {1234.56, D, " 1234.56 "},
        {-20, D, "-20 "},
        {0.1 + 0.2, D, " .3 "},
        {1234567.89, D, " 1234567.89 "},
        {1234567890123456, D, " 1234567890123456 "},
        {12345678901234567.0, D, " 1.234567890123457D+16 "},
        {1e16, D, " 1D+16 "},
        {0.001, D, " .001 "},
        {1e-17, D, " 1D-17 "},
        {1e-16, D, " .0000000000000001 "},
        {-2.5e-17, D, "-2.5D-17 "},
        {1e100, D, " 1D+100 "},  // three exponent digits when two do not suffice
    };
    for (const PlainCase& c : cases) {
        EXPECT_EQ(FormatPlainNumber(c.value, c.precision), c.text)
            << "value " << c.value << (c.precision == S ? " single" : " double");
    }
}

TEST(NumberFormats, NonFiniteValuesGiveAShortMarkInsteadOfGarbage) {
    EXPECT_EQ(FormatPlainNumber(std::numeric_limits<double>::infinity(), D), " Inf ");
    EXPECT_EQ(FormatPlainNumber(-std::numeric_limits<double>::infinity(), S), "-Inf ");
    EXPECT_EQ(FormatPlainNumber(std::nan(""), D), " NaN ");
    EXPECT_EQ(FormatWithPicture(-std::numeric_limits<double>::infinity(), Picture::Dollars12), "%-Inf");
    EXPECT_EQ(FormatWithPicture(std::nan(""), Picture::Asterisk13), "%NaN");
}

struct PictureCase {
    double value;
    Picture picture;
    const char* text;
};

TEST(FormatWithPicture, RoundsFillsAndMarksOverflow) {
    constexpr Picture P12 = Picture::Dollars12;
    constexpr Picture P11 = Picture::Dollars11;
    constexpr Picture A13 = Picture::Asterisk13;
    const PictureCase cases[] = {
        {1234.5, P12, "    $1234.50"},
        {1234.5, P11, "   $1234.50"},
        {1234.5, A13, "*****$1234.50"},
        {0, P12, "       $0.00"},
        {0.5, P12, "       $0.50"},
        {-12.34, P12, "     -$12.34"},
        {-12.34, A13, "******-$12.34"},
        {1234.567, P12, "    $1234.57"},
        {100000000, P12, "%$100000000.00"},
        {10000000, P11, "%$10000000.00"},
        {-99999999.99, P12, "%-$99999999.99"},
        // The largest values that fit each field.
        {99999999.99, P12, "$99999999.99"},
        {9999999.99, P11, "$9999999.99"},
        {999999999.99, A13, "$999999999.99"},
        {-9999999.99, P12, "-$9999999.99"},
        {-999999.99, P11, "-$999999.99"},
        {-9999999.99, P11, "%-$9999999.99"},
        // Halves round away from zero on the 16-digit decimal form, never in binary.
        {2.345, P12, "       $2.35"},
        {-2.345, P12, "      -$2.35"},
        {1.005, P12, "       $1.01"},
        {0.125, P12, "       $0.13"},
        {8.675, P12, "       $8.68"},
        {1.0049999, P12, "       $1.00"},
        {0.005, P12, "       $0.01"},
        {0.0049, P12, "       $0.00"},
        {0.0004, P12, "       $0.00"},
        {99.995, P12, "     $100.00"},
        {99999999.995, P12, "%$100000000.00"},  // carry into a new digit pushes it over the width
        {0.1 + 0.2, P12, "       $0.30"},
        {1e20, A13, "%$100000000000000000000.00"},
        // Below half a cent a negative value is zero and carries no minus sign.
        {-0.004, P12, "       $0.00"},
        {0.3 - 0.1 - 0.2, A13, "********$0.00"},
        {-0.005, P12, "      -$0.01"},
    };
    for (const PictureCase& c : cases) {
        EXPECT_EQ(FormatWithPicture(c.value, c.picture), c.text) << "value " << c.value;
    }
}

TEST(FormatWithPicture, TwoValuesAfterOnePictureStandBackToBack) {
    EXPECT_EQ(FormatWithPicture(100, Picture::Dollars12) + FormatWithPicture(-20, Picture::Dollars12),
              "     $100.00     -$20.00");
}

// Every whole-cent amount of a wide range must print exactly its cents: the decimal rounding
// must never lose a cent to binary error (1.15, 4.35, 0.29 ...).
TEST(FormatWithPicture, EveryCentValueIsExact) {
    for (long long dollars : {0LL, 1LL, 4LL, 64LL, 1234LL, 81985LL, 999999LL, 9999999LL, 99999999LL}) {
        for (int cents = 0; cents < 100; ++cents) {
            double value = static_cast<double>(dollars) + cents / 100.0;
            char expected[32];
            std::snprintf(expected, sizeof expected, "$%lld.%02d", dollars, cents);
            std::string text = FormatWithPicture(value, Picture::Dollars12);
            EXPECT_EQ(text.substr(text.size() - std::string(expected).size()), expected)
                << dollars << " dollars " << cents << " cents";
        }
    }
}

// The amount at the cents its picture shows: the same rounding, so the figures of the rounded
// amount are those of the amount.
TEST(AmountInWholeCents, RoundsAsThePicturesDo) {
    const struct {
        Money value;
        Money cents;
    } cases[] = {
        {12.999, 13.00}, {1.005, 1.01},   {0.015, 0.02},       {2.345, 2.35},
        {-12.345, -12.35}, {1234.56, 1234.56}, {0.004, 0},     {99999999.995, 100000000.00},
        {0.1 + 0.2, 0.30},
    };
    for (const auto& c : cases) {
        const Money rounded = AmountInWholeCents(c.value);
        EXPECT_EQ(rounded, c.cents) << c.value;
        EXPECT_EQ(FormatWithPicture(rounded, Picture::Dollars12), FormatWithPicture(c.value, Picture::Dollars12))
            << c.value;
    }
    // A value that rounds to no cents is not negative.
    EXPECT_FALSE(std::signbit(AmountInWholeCents(-0.004)));
}

}  // namespace
}  // namespace tallybook

namespace tallybook {
namespace {

TEST(PlainNumber, WholeNumbersOfAnyIntegerType) {
    EXPECT_EQ(PlainNumber(5), " 5 ");
    EXPECT_EQ(PlainNumber(-3), "-3 ");
    EXPECT_EQ(PlainNumber(0L), " 0 ");
    EXPECT_EQ(PlainNumber(9999999L), " 9999999 ");
    EXPECT_EQ(PlainNumber(12345678LL), " 1.234568E+07 ");
    EXPECT_EQ(PlainNumber(std::int64_t{-50000}), "-50000 ");
}

TEST(SixteenDigitForm, DigitsAndExponentOfTheFirstDigit) {
    const struct {
        double value;
        const char* digits;
        int exponent;
    } cases[] = {
        {1234.5, "1234500000000000", 3},
        {0.1, "1000000000000000", -1},
        {0.1 + 0.2, "3000000000000000", -1},  // 0.30000000000000004 to 16 digits
        {2.345, "2345000000000000", 0},
        {9999999.995, "9999999994999999", 6},  // the double just below the half cent
        {1e300, "1000000000000000", 300},
        {5e-324, "4940656458412465", -324},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const DecimalDigits d = SixteenDigitForm(c.value);
        EXPECT_EQ(d.digits, c.digits);
        EXPECT_EQ(d.exponent, c.exponent);
    }
}

}  // namespace
}  // namespace tallybook
