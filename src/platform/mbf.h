#pragma once
// Microsoft Binary Format numbers, as the record files hold them.
//
// Double (8 bytes): byte 7 is the exponent e; bytes 0-6 hold 55 mantissa bits, least significant
// byte first, with the top bit of byte 6 as the sign. Single (4 bytes): byte 3 is the exponent,
// bytes 0-2 hold 23 mantissa bits and the sign the same way. The value is 0 when e is 0, otherwise
// (-1)^sign * (1 + f) * 2^(e - 129). So 80 is 00 00 00 00 00 00 20 87 and the single 1 is
// 00 00 00 81.
//
// Writing: a magnitude of 2^127 or more, an infinity or a NaN is an overflow (ProgramError); one
// below 2^-128 (and negative zero) is written as 0, all bytes zero.

#include <bit>
#include <cstdint>
#include <cstring>

namespace tallybook {

// Exact: the 52 IEEE fraction bits become the top of the 55 MBF bits, the low 3 bits zero.
void DoubleToMbf(double value, unsigned char out[8]);
// The 55 mantissa bits rounded to the 52 of an IEEE double, to nearest, ties to even; a value
// written here reads back exactly. At the top of the range (exponent byte FF), where rounding up
// would give 2^127, the extra bits are dropped instead, so every value read can be written back.
// Exponent byte 0 reads as 0 whatever the other bytes hold.
// Inline: the exports decode millions of them.
inline double MbfToDouble(const unsigned char in[8]) {
    constexpr int kExponentShift = 1023 - 129;  // IEEE exponent field less MBF exponent byte
    constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 52) - 1;
    int e = in[7];
    if (e == 0) return 0.0;
    std::uint64_t bits = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&bits, in, 8);  // one load: the exponent byte on top is masked off
        bits &= (std::uint64_t{1} << 56) - 1;
    } else {
        for (int i = 0; i < 7; ++i) bits |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    }
    const bool negative = (bits >> 55) != 0;
    const std::uint64_t mantissa = bits & ((std::uint64_t{1} << 55) - 1);
    std::uint64_t fraction = mantissa >> 3;
    const std::uint64_t dropped = mantissa & 7;
    if (dropped > 4 || (dropped == 4 && (fraction & 1) != 0)) ++fraction;
    if (fraction > kFractionMask) {  // all ones rounded up: the next power of two
        if (e == 255) {
            // 2^127 lies beyond what MBF can hold, so it could never be written back: at the top
            // of the range the extra bits are dropped instead, giving the largest value writable.
            fraction = kFractionMask;
        } else {
            fraction = 0;
            ++e;
        }
    }
    return std::bit_cast<double>((negative ? std::uint64_t{1} << 63 : 0) |
                                 (static_cast<std::uint64_t>(e + kExponentShift) << 52) | fraction);
}

// The value rounded to 24 significant bits (to nearest, ties to even) before the range check.
void SingleToMbf(double value, unsigned char out[4]);
// Exact: every MBF single is a double.
double MbfSingleToDouble(const unsigned char in[4]);

}  // namespace tallybook
