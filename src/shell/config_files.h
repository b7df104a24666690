#pragma once
// The business's text files CLASS, BANK, SCREEN and company: sequences of text and number items
// separated by commas or line ends, written by the set-up program and only read here.

#include <cstddef>
#include <string>
#include <string_view>

#include "shell/program.h"

namespace tallybook {

inline constexpr std::size_t kMaxTextItemLength = 255;

// Reads items one after another from the bytes of a whole file. A DOS end-of-file mark (Ctrl-Z)
// ends the file as its last byte would.
struct ItemReader {
    std::string_view text;
    std::size_t position = 0;
    explicit ItemReader(std::string_view fileBytes);
};

// A text item. Blanks and line ends before it are passed over. A quoted item runs to the closing
// quote, commas and blanks included, and the rest up to the next comma or line end is passed
// over; an unquoted item runs to the next comma or line end (which is taken), with its trailing
// blanks cut. At most 255 characters are kept; the rest up to the delimiter is passed over, so
// the items after a too-long one stay in step. An item that would start after the end of the
// file is INPUT PAST END.
std::string ReadTextItem(ItemReader& r);

// A number item: decimal text (sign, digits, point and fraction, exponent with E or D) ending
// at a blank, comma or line end, or written between double quotes. Text that does not start
// with a number reads as 0; a number followed by other characters reads as the number. The
// delimiter is taken, so the next item starts after it. An item that would start after the end
// of the file is INPUT PAST END.
double ReadNumberItem(ItemReader& r);

// Each loader reads its whole file (ResolveFileName on drive A) into its table, replacing what
// the table held, and closes all files afterwards. A missing file is FILE NOT FOUND; a file that
// ends before its items do is INPUT PAST END; in both cases the table is left as it was.
//
// SCREEN: 12 text items, the class menu lines.
void LoadClassMenuText(Program& p);
// BANK: the count, then per bank its name and two numbers not used. Banks above 5 are read past.
void LoadBankTable(Program& p);
// CLASS: the count, then per class its name, its kind and a number not used. Classes above 100
// are read past.
void LoadClassTable(Program& p);
// company: 5 text items, the payer lines of the 1099 forms.
void LoadCompanyInfo(Program& p);

}  // namespace tallybook
