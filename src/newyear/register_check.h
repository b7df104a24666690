#pragma once
// The register checked before a close carries it into the new year: a damaged record (a month
// 13, a bank the business does not have, a balance no business reaches, the piece of a record
// at the end of the file) would otherwise be closed without a word and its balances become the
// new year's opening balances.

#include <string>

namespace tallybook {

// Figures beyond this many dollars are no longer held to the cent by the register's numbers
// (2^53 cents); no amount or balance of real books comes near it.
inline constexpr double kLargestPlausibleFigure = 90071992547409.92;

// The first fault of the register at `registerPath` as one phrase naming the record and what is
// wrong ("record 261: month 13, not 1 to 12"), or "" when every record is sound. `bankCount` is
// the number of banks the business has (banks 1 and 2 are always allowed). Records are counted as the program counts them: a
// last record marked empty is no entry. Throws ProgramError when the file cannot be read.
std::string FirstRegisterFault(const std::string& registerPath, int bankCount);

}  // namespace tallybook
