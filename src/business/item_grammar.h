#pragma once
// The grammar of the business's text files CLASS, BANK, SCREEN and company: sequences of text
// and number items separated by commas or line ends. Reading follows the rules the files have
// always been read by; writing gives text that reading takes back unchanged. Every item stands
// on a line of its own or is followed by a comma; lines end in carriage return and line feed, as
// the files shared with the other programs of the suite always have.

#include <cstddef>
#include <string>
#include <string_view>

namespace tallybook {

inline constexpr std::size_t kMaxTextItemLength = 255;
inline constexpr std::string_view kItemLineEnd = "\r\n";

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

// The number item as the file holds it, kept so that the figures the program reads past go
// back exactly as another program wrote them, and the value the program reads from it.
struct NumberItem {
    std::string written;  // "0", "1234.56", "\"5\"", ...
    double value = 0;
};

// Reads a number item like ReadNumberItem and keeps its text.
NumberItem ReadNumberItemAsWritten(ItemReader& r);

// A whole number as an item: 7, -1.
NumberItem WholeNumberItem(int value);

// The number of entries a count at the head of a file announces: its whole part, 0 for a count
// below 1 (or not a number). Each entry takes at least one item, so a huge count ends at the
// file's end with INPUT PAST END.
double AnnouncedCount(double value);

// A number the program takes as a whole number (a class kind): 0 when it is not one.
int WholeNumberOrZero(double value);

// Whether the item reader gives `text` back unchanged from TextItem(text). A text without a
// double quote is always written between quotes, which keeps commas and blanks. A text holding
// a double quote can only be written as it stands: it must then hold no comma, start with
// neither a blank nor a quote, and end with no blank.
bool FitsTextItem(std::string_view text);

// The item for a text that FitsTextItem accepts.
std::string TextItem(std::string_view text);

}  // namespace tallybook
