#pragma once
// The amount of a check written out in words on the printer: "----", the dollars in words, the
// cents in figures, "Cents----".

#include <string>

#include "platform/printer.h"
#include "platform/values.h"

namespace tallybook {

// The words for a count from 0 to 99 at the current printer column: a tens word ("Forty"), a
// teen word ("Fifteen") or a unit word with its leading blank (" Five"); 0 prints nothing. Counts
// outside 0-99 print nothing.
void PrintGroupWords(Printer& printer, int count);

// True for the amounts the words can say: from 0 up to 9,999,999.99 (after the amount is taken
// to whole cents). Negative amounts and 10,000,000 or more do not fit.
bool AmountFitsWords(Money amount);

// The text of the words line, without the four blanks the check prints before it and without
// the line end: "---- One Thousand  Two Hundred Thirty Four Dollars and 56 Cents----".
std::string AmountInWordsText(Money amount);

// The words line of a check from the current printer column, ended with a line end:
// 1234.56 gives "---- One Thousand  Two Hundred Thirty Four Dollars and 56 Cents----". An amount
// that does not fit the words is written in figures only, "---- 12345678.9 Dollars----", so
// that no check ever carries wrong words.
void PrintAmountInWords(Printer& printer, Money amount);

}  // namespace tallybook
