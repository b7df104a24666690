#pragma once
// Writing the items of the business's text files (CLASS, BANK, SCREEN, company) so that the
// program's item reader gives back exactly what was written. Every item stands on a line of its
// own or is followed by a comma; lines end in carriage return and line feed, as the files shared
// with the other programs of the suite always have.

#include <string>
#include <string_view>

#include "shell/config_files.h"

namespace tallybook {

inline constexpr std::string_view kItemLineEnd = "\r\n";

// Whether the item reader gives `text` back unchanged from TextItem(text). A text without a
// double quote is always written between quotes, which keeps commas and blanks. A text holding
// a double quote can only be written as it stands: it must then hold no comma, start with
// neither a blank nor a quote, and end with no blank.
bool FitsTextItem(std::string_view text);

// The item for a text that FitsTextItem accepts.
std::string TextItem(std::string_view text);

// The number item as the file holds it, kept so that the figures this program reads past go
// back exactly as another program wrote them, and the value the program reads from it.
struct NumberItem {
    std::string written;  // "0", "1234.56", "\"5\"", ...
    double value = 0;
};

// Reads a number item like ReadNumberItem and keeps its text.
NumberItem ReadNumberItemAsWritten(ItemReader& r);

// A whole number as an item: 7, -1.
NumberItem WholeNumberItem(int value);

}  // namespace tallybook
