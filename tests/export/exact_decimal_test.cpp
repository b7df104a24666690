// Exact decimals: the shortest text that reads back as the stored double, and sums without
// binary rounding, as hledger makes them.

#include "export/exact_decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/mbf.h"

namespace tallybook {
namespace {

// The cases cover both signed zeros (-0.0 prints with no minus), values padded out to two
// decimals, values whose extra digits are all kept, such as 0.1 + 0.2, and extremes that stay in
// plain positional form with no exponent.
TEST(ExactDecimal, MoneyTextIsTheShortestDecimalWithCents) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0.00"},
        {-0.0, "0.00"},
        {0.1, "0.10"},
        {12.5, "12.50"},
        {100, "100.00"},
        {-42.1, "-42.10"},
        {1234.5678, "1234.5678"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-30, "0.000000000000000000000000000001"},
        {1.7e38, "170000000000000000000000000000000000000.00"},
        {-123456789012.34, "-123456789012.34"},
    };
    for (const auto& c : cases) EXPECT_EQ(MoneyText(c.value), c.text) << c.value;
}

// Every value an MBF double can hold comes back from its text exactly.
TEST(ExactDecimal, MoneyTextReadsBackAsTheSameDouble) {
    // A 64-bit linear congruential generator with a fixed seed, so each run draws the same 20000
    // eight-byte patterns.
    std::uint64_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        unsigned char mbf[8];
        std::memcpy(mbf, &state, sizeof mbf);
        // The last byte of an MBF value is its exponent, and an exponent of 0 means zero whatever
        // the other bytes hold, so forcing it to 1 keeps every draw a nonzero value.
        if (mbf[7] == 0) mbf[7] = 1;
        const double value = MbfToDouble(mbf);
        const std::string text = MoneyText(value);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        // Besides the text, the ExactDecimal form must also give back the very same double.
        EXPECT_EQ(NearestDouble(DecimalOf(value)), value) << text;
    }
}

// Whole cents written straight, left to right or leftwards from the end, read as the decimal of
// the same cents does.
TEST(ExactDecimal, CentsAreWrittenAsTheirDecimal) {
    const struct {
        std::int64_t cents;
        const char* text;
    } cases[] = {
        {0, "0.00"},           {5, "0.05"},
        {-5, "-0.05"},         {99, "0.99"},
        {100, "1.00"},         {-1250, "-12.50"},
        {123456789, "1234567.89"},
        {-999999999999999999, "-9999999999999999.99"},
        {INT64_MAX, "92233720368547758.07"},
    };
    // Each cents value is written three ways: through an ExactDecimal, forwards into a buffer
    // sized kCentsTextChars, and leftwards from a buffer's end; the INT64_MAX row is the widest
    // text that size must hold.
    for (const auto& c : cases) {
        EXPECT_EQ(DecimalText(DecimalOfCents(c.cents)), c.text) << c.cents;
        char text[kCentsTextChars];
        EXPECT_EQ(std::string(text, CentsTextChars(c.cents, text)), c.text) << c.cents;
        // The extra byte holds '|' as a sentinel; the text must end just before it (for 5 cents,
        // "0.05|"), which shows nothing was written past the given end.
        char room[kCentsTextChars + 1];
        room[kCentsTextChars] = '|';
        char* start = WriteCentsLeftward(room + kCentsTextChars, c.cents);
        EXPECT_EQ(std::string(start, room + kCentsTextChars + 1), std::string(c.text) + "|") << c.cents;
    }
}

TEST(ExactDecimal, SumsAndDifferencesAreExact) {
    const struct {
        double a;
        char op;
        double b;
        const char* text;
    } cases[] = {
        {0.1, '+', 0.2, "0.30"},  // a double sum would give 0.30000000000000004
        {0.1 + 0.2, '-', 0.3, "0.00000000000000004"},
        {1000, '-', 0.01, "999.99"},
        {99.99, '+', 0.01, "100.00"},
        {-5, '+', 5, "0.00"},
        {0.05, '-', 0.1, "-0.05"},
        {-999.99, '-', 0.01, "-1000.00"},
        {-0.5, '+', 2.25, "1.75"},
        {2.25, '+', -0.5, "1.75"},
        {1e20, '+', 1e-20, "100000000000000000000.00000000000000000001"},
        // Across the short form's limits: 18 digits, 20 after the point.
        {999999999999999.9, '+', 0.1, "1000000000000000.00"},
        {99999999999999999.0, '+', 1e-5, "100000000000000000.00001"},
        {1e18, '-', 1, "999999999999999999.00"},
        {1e-21, '+', 1e-20, "0.000000000000000000011"},
        {-1e-300, '+', 1e-300, "0.00"},
        {123.456, '-', 1e-30, "123.455999999999999999999999999999"},
    };
    // Both operands are converted before the sum, and DecimalOf keeps the shortest decimal, so 0.1
    // + 0.2 adds 0.1 and 0.2 and gives exactly 0.30.
    for (const auto& c : cases) {
        ExactDecimal a = DecimalOf(c.a);
        ExactDecimal b = DecimalOf(c.b);
        ExactDecimal r = c.op == '+' ? a + b : a - b;
        EXPECT_EQ(DecimalText(r), c.text) << c.a << c.op << c.b;
    }
    EXPECT_TRUE(IsZero(DecimalOf(-5) + DecimalOf(5)));
    EXPECT_TRUE(DecimalOf(0.1) + DecimalOf(0.2) == DecimalOf(0.3));
    // The double sum is already 0.30000000000000004 before conversion, so its decimal differs from
    // 0.3's.
    EXPECT_FALSE(DecimalOf(0.1 + 0.2) == DecimalOf(0.3));
    EXPECT_EQ(NearestDouble(DecimalOf(0.1) + DecimalOf(0.2)), 0.3);
    EXPECT_EQ(DecimalText(-DecimalOf(0)), "0.00");
    // The second argument sets the fewest decimals: with 0, seven prints as "7" instead of "7.00".
    EXPECT_EQ(DecimalText(DecimalOf(7), 0), "7");

    // A sum taken back to where it started is the same number, whichever form each step is in.
    const double values[] = {0.01, 4764.11, 1e17, 9.5e17, 1e25, 3e-19, 1e-25, -63.159999999999, 1.7e38};
    // Every ordered pair, including a value with its own negation, and pairs as far apart as 1e25
    // and 1e-25, where a double sum would lose the small term.
    for (double x : values) {
        for (double y : values) {
            const ExactDecimal a = DecimalOf(x);
            const ExactDecimal b = DecimalOf(-y);
            EXPECT_TRUE((a + b) - b == a) << x << " " << y;
            EXPECT_EQ(NearestDouble(a), x);
        }
    }
    EXPECT_EQ(DecimalText(DecimalOfCents(-1250)), "-12.50");
    EXPECT_EQ(DecimalText(DecimalOfCents(7)), "0.07");
    // Built from 1230 cents or from the double 12.3, the two decimals compare equal.
    EXPECT_TRUE(DecimalOfCents(1230) == DecimalOf(12.3));
    EXPECT_EQ(DecimalText(DecimalOfCents(-9223372036854775807)), "-92233720368547758.07");
}

}  // namespace
}  // namespace tallybook
