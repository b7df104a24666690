#include "platform/mbf.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "platform/program_error.h"

namespace tallybook {
namespace {

using Bytes8 = std::array<unsigned char, 8>;
using Bytes4 = std::array<unsigned char, 4>;

Bytes8 ToMbf(double value) {
    Bytes8 out{};
    DoubleToMbf(value, out.data());
    return out;
}

Bytes4 ToMbfSingle(double value) {
    Bytes4 out{};
    SingleToMbf(value, out.data());
    return out;
}

TEST(MbfDouble, KnownEncodings) {
    const struct {
        double value;
        Bytes8 bytes;
    } cases[] = {
        {80, {0, 0, 0, 0, 0, 0, 0x20, 0x87}},
        {-2, {0, 0, 0, 0, 0, 0, 0x80, 0x82}},
        {1, {0, 0, 0, 0, 0, 0, 0x00, 0x81}},
        {0.5, {0, 0, 0, 0, 0, 0, 0x00, 0x80}},
        {-0.75, {0, 0, 0, 0, 0, 0, 0xC0, 0x80}},
        {0, {0, 0, 0, 0, 0, 0, 0, 0}},
        {-0.0, {0, 0, 0, 0, 0, 0, 0, 0}},
        // The lowest bit of an IEEE fraction lands on bit 3 of byte 0.
        {1 + std::ldexp(1.0, -52), {0x08, 0, 0, 0, 0, 0, 0x00, 0x81}},
        // Range ends: 2^-128 is the smallest value, just below 2^127 the largest.
        {std::ldexp(1.0, -128), {0, 0, 0, 0, 0, 0, 0, 0x01}},
        {std::ldexp(2.0 - std::ldexp(1.0, -52), 126),
         {0xF8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToMbf(c.value), c.bytes) << c.value;
        if (c.value != 0) {
            EXPECT_EQ(MbfToDouble(c.bytes.data()), c.value) << c.value;
        }
    }
}

TEST(MbfDouble, EveryIeeeValueInRangeSurvivesTheRoundTrip) {
    std::mt19937_64 random(20240607);
    std::uniform_int_distribution<int> exponent(-128, 126);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    for (int i = 0; i < 20000; ++i) {
        double value = std::ldexp(mantissa(random), exponent(random));
        if (i % 2) value = -value;
        Bytes8 bytes = ToMbf(value);
        EXPECT_EQ(bytes[0] & 7, 0);
        ASSERT_EQ(MbfToDouble(bytes.data()), value) << value;
    }
    for (double money : {0.01, 0.1, 1234.56, -99999999.99, 1e15 + 0.5, 0.1 + 0.2}) {
        EXPECT_EQ(MbfToDouble(ToMbf(money).data()), money) << money;
    }
}

// Another program may write all 55 mantissa bits; reading rounds them to the nearest double.
TEST(MbfDouble, ReadingRoundsTheThreeLowBitsToNearestEven) {
    const double one = 1.0;
    const double next = std::nextafter(1.0, 2.0);
    const struct {
        unsigned char low;  // byte 0: bits 0-2 are the extra MBF bits, bit 3 the last IEEE bit
        double value;
    } cases[] = {
        {0x03, one},   // below half: down
        {0x04, one},   // half, even below: down
        {0x05, next},  // above half: up
        {0x07, next},
        {0x0C, std::nextafter(next, 2.0)},  // half, odd below: up to even
        {0x0B, next},
    };
    for (const auto& c : cases) {
        Bytes8 bytes{c.low, 0, 0, 0, 0, 0, 0x00, 0x81};
        EXPECT_EQ(MbfToDouble(bytes.data()), c.value) << int{c.low};
    }
    // All 55 bits set rounds up to the next power of two.
    Bytes8 allOnes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x81};
    EXPECT_EQ(MbfToDouble(allOnes.data()), 2.0);
}

// At the top of the range rounding up would give 2^127, which MBF cannot hold: the value read is
// the largest one MBF can hold instead, so that it can be written back.
TEST(MbfDouble, TopOfTheRangeReadsAsAValueThatCanBeWrittenBack) {
    const double largest = std::ldexp(2.0 - std::ldexp(1.0, -52), 126);
    const struct {
        unsigned char low;   // byte 0
        unsigned char high;  // byte 6: sign and top mantissa bits
        double value;
    } cases[] = {
        {0xFF, 0x7F, largest},  // all ones, as another program may write it
        {0xFC, 0x7F, largest},  // half way, odd below
        {0xFF, 0xFF, -largest},
        {0xF8, 0x7F, largest},  // exactly the largest double: no extra bits
    };
    for (const auto& c : cases) {
        const Bytes8 bytes{c.low, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, c.high, 0xFF};
        const double value = MbfToDouble(bytes.data());
        EXPECT_EQ(value, c.value) << int{c.low};
        Bytes8 written{};
        ASSERT_NO_THROW(DoubleToMbf(value, written.data())) << int{c.low};
        EXPECT_EQ(written, (Bytes8{0xF8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, static_cast<unsigned char>(c.high), 0xFF}));
    }
}

// Whatever eight bytes a file holds, the value read from them can be written again and reads back
// the same.
TEST(MbfDouble, EveryValueReadCanBeWrittenBack) {
    std::mt19937_64 random(20250101);
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bits = random();
        Bytes8 bytes{};
        for (int b = 0; b < 8; ++b) bytes[b] = static_cast<unsigned char>(bits >> (8 * b));
        if (i % 4 == 0) bytes[7] = 0xFF;  // the top of the range, often
        const double value = MbfToDouble(bytes.data());
        Bytes8 written{};
        ASSERT_NO_THROW(DoubleToMbf(value, written.data())) << i;
        ASSERT_EQ(MbfToDouble(written.data()), value) << i;
    }
}

TEST(MbfDouble, ExponentZeroReadsAsZero) {
    Bytes8 bytes{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0x00};
    double value = MbfToDouble(bytes.data());
    EXPECT_EQ(value, 0.0);
    EXPECT_FALSE(std::signbit(value));
}

TEST(MbfDouble, TooLargeOverflowsTooSmallBecomesZero) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double value : {std::ldexp(1.0, 127), -std::ldexp(1.0, 127), 1e300, inf, -inf,
                         std::numeric_limits<double>::quiet_NaN()}) {
        try {
            ToMbf(value);
            ADD_FAILURE() << value << " did not overflow";
        } catch (const ProgramError& e) {
            EXPECT_EQ(e.code, errc::Overflow) << value;
        }
    }
    const Bytes8 zero{};
    for (double value : {std::ldexp(1.0, -129), std::ldexp(1.9, -129), -1e-300,
                         std::numeric_limits<double>::denorm_min()}) {
        EXPECT_EQ(ToMbf(value), zero) << value;
    }
}

TEST(MbfSingle, KnownEncodings) {
    const struct {
        double value;
        Bytes4 bytes;
    } cases[] = {
        {1, {0x00, 0x00, 0x00, 0x81}},
        {100, {0x00, 0x00, 0x48, 0x87}},
        {-100, {0x00, 0x00, 0xC8, 0x87}},
        {80, {0x00, 0x00, 0x20, 0x87}},
        {0.5, {0x00, 0x00, 0x00, 0x80}},
        {0, {0, 0, 0, 0}},
        {-0.0, {0, 0, 0, 0}},
        {16777215, {0xFF, 0xFF, 0x7F, 0x98}},  // 24 bits: still exact
        {std::ldexp(1.0, -128), {0, 0, 0, 0x01}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToMbfSingle(c.value), c.bytes) << c.value;
        if (c.value != 0) {
            EXPECT_EQ(MbfSingleToDouble(c.bytes.data()), c.value) << c.value;
        }
    }
}

TEST(MbfSingle, WritingRoundsToTwentyFourBitsNearestEven) {
    const struct {
        double value;
        double stored;
    } cases[] = {
        {16777217, 16777216},  // half, even below: down
        {16777219, 16777220},  // half, odd below: up
        {16777218.5, 16777218},
        {-16777219, -16777220},
        {0.1, 0.100000001490116119384765625},  // the same as the IEEE single 0.1f
        {123.45, static_cast<double>(123.45f)},
        {std::ldexp(2.0 - std::ldexp(1.0, -30), 10), 2048},  // carry into the exponent
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MbfSingleToDouble(ToMbfSingle(c.value).data()), c.stored) << c.value;
    }
}

TEST(MbfSingle, RangeEnds) {
    // Just below 2^127 but rounding up to it is too large; just below 2^-128 but rounding up to it
    // is the smallest value.
    EXPECT_THROW(ToMbfSingle(std::ldexp(2.0 - std::ldexp(1.0, -40), 126)), ProgramError);
    EXPECT_EQ(MbfSingleToDouble(ToMbfSingle(std::ldexp(2.0 - std::ldexp(1.0, -23), 126)).data()),
              std::ldexp(2.0 - std::ldexp(1.0, -23), 126));
    EXPECT_EQ(ToMbfSingle(std::ldexp(2.0 - std::ldexp(1.0, -40), -129)), (Bytes4{0, 0, 0, 0x01}));
    EXPECT_EQ(ToMbfSingle(std::ldexp(1.5, -129)), (Bytes4{}));
    EXPECT_THROW(ToMbfSingle(std::numeric_limits<double>::infinity()), ProgramError);
    EXPECT_THROW(ToMbfSingle(std::numeric_limits<double>::quiet_NaN()), ProgramError);
    EXPECT_EQ(MbfSingleToDouble(Bytes4{0xFF, 0xFF, 0xFF, 0x00}.data()), 0.0);
}

}  // namespace
}  // namespace tallybook
