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

namespace tallybook {

// Exact: the 52 IEEE fraction bits become the top of the 55 MBF bits, the low 3 bits zero.
void DoubleToMbf(double value, unsigned char out[8]);
// The 55 mantissa bits rounded to the 52 of an IEEE double, to nearest, ties to even; a value
// written here reads back exactly. At the top of the range (exponent byte FF), where rounding up
// would give 2^127, the extra bits are dropped instead, so every value read can be written back.
// Exponent byte 0 reads as 0 whatever the other bytes hold.
double MbfToDouble(const unsigned char in[8]);

// The value rounded to 24 significant bits (to nearest, ties to even) before the range check.
void SingleToMbf(double value, unsigned char out[4]);
// Exact: every MBF single is a double.
double MbfSingleToDouble(const unsigned char in[4]);

}  // namespace tallybook
