#pragma once
// Whole numbers written two digits at a time, from the right, into a caller's buffer: the quick
// paths of the listing's columns and of the exports share them.

#include <cstdint>
#include <cstring>

namespace tallybook {

// The digits 00 to 99, two characters each.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The decimal digits of `n` written backwards from `end`, at least `least` of them (leading
// zeros); returns where they begin.
inline char* DigitsBefore(char* end, std::uint64_t n, int least = 1) {
    char* at = end;
    while (n >= 100) {
        at -= 2;
        std::memcpy(at, kDigitPairs + 2 * (n % 100), 2);
        n /= 100;
    }
    if (n >= 10) {
        at -= 2;
        std::memcpy(at, kDigitPairs + 2 * n, 2);
    } else {
        *--at = static_cast<char>('0' + n);
    }
    while (end - at < least) *--at = '0';
    return at;
}

}  // namespace tallybook
