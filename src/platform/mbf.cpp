#include "platform/mbf.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/program_error.h"

namespace tallybook {

namespace {

// An IEEE double's exponent field e stands for 2^(e - 1023); the MBF exponent byte E for
// 2^(E - 129). Both put the leading 1 of the mantissa before the point.
constexpr int kExponentShift = 1023 - 129;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 52) - 1;

struct IeeeParts {
    bool negative;
    int exponent;            // biased, 0 for zero and subnormals
    std::uint64_t fraction;  // 52 bits
};

IeeeParts Split(double value) {
    if (!std::isfinite(value)) throw ProgramError{errc::Overflow};
    auto bits = std::bit_cast<std::uint64_t>(value);
    return {(bits >> 63) != 0, static_cast<int>((bits >> 52) & 0x7FF), bits & kFractionMask};
}

double Join(bool negative, int ieeeExponent, std::uint64_t fraction) {
    std::uint64_t bits = (negative ? std::uint64_t{1} << 63 : 0) |
                         (static_cast<std::uint64_t>(ieeeExponent) << 52) | fraction;
    return std::bit_cast<double>(bits);
}

// The MBF exponent byte for an IEEE exponent field, or 0 when the value is too small for MBF.
// Throws when it is too large.
int MbfExponent(int ieeeExponent) {
    if (ieeeExponent == 0) return 0;  // zero or subnormal: far below the MBF range
    int e = ieeeExponent - kExponentShift;
    if (e > 255) throw ProgramError{errc::Overflow};
    return e < 1 ? 0 : e;
}

}  // namespace

void DoubleToMbf(double value, unsigned char out[8]) {
    IeeeParts v = Split(value);
    int e = MbfExponent(v.exponent);
    std::uint64_t bits = 0;
    if (e != 0) {
        bits = (v.fraction << 3) | (v.negative ? std::uint64_t{1} << 55 : 0);
    }
    for (int i = 0; i < 7; ++i) out[i] = static_cast<unsigned char>(bits >> (8 * i));
    out[7] = static_cast<unsigned char>(e);
}

void SingleToMbf(double value, unsigned char out[4]) {
    IeeeParts v = Split(value);
    std::uint32_t fraction = 0;
    int e = 0;
    if (v.exponent != 0) {
        // Keep 23 of the 52 fraction bits, rounding to nearest, ties to even.
        constexpr int kDropped = 52 - 23;
        constexpr std::uint64_t kHalf = std::uint64_t{1} << (kDropped - 1);
        std::uint64_t kept = v.fraction >> kDropped;
        std::uint64_t dropped = v.fraction & ((std::uint64_t{1} << kDropped) - 1);
        if (dropped > kHalf || (dropped == kHalf && (kept & 1) != 0)) ++kept;
        int ieeeExponent = v.exponent;
        if (kept == (std::uint64_t{1} << 23)) {
            kept = 0;
            ++ieeeExponent;
        }
        e = MbfExponent(ieeeExponent);
        if (e != 0) fraction = static_cast<std::uint32_t>(kept) | (v.negative ? 1u << 23 : 0u);
    }
    for (int i = 0; i < 3; ++i) out[i] = static_cast<unsigned char>(fraction >> (8 * i));
    out[3] = static_cast<unsigned char>(e);
}

double MbfSingleToDouble(const unsigned char in[4]) {
    int e = in[3];
    if (e == 0) return 0.0;
    std::uint32_t bits = in[0] | (std::uint32_t{in[1]} << 8) | (std::uint32_t{in[2]} << 16);
    bool negative = (bits >> 23) != 0;
    std::uint64_t fraction = static_cast<std::uint64_t>(bits & 0x7FFFFF) << (52 - 23);
    return Join(negative, e + kExponentShift, fraction);
}

}  // namespace tallybook
