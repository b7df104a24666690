#pragma once
// Checks on laser stock: a US letter sheet with one check at the top, in the middle or at the
// bottom and two stubs (voucher checks), or three checks to a sheet. A check layout
// (layout_file.h) says where each item stands; the items are the texts of the text check.

#include <array>
#include <string>
#include <string_view>

#include "pdf/layout_file.h"
#include "pdf/pdf_document.h"

namespace tallybook {

enum class CheckStyle { Top, Middle, Bottom, Three };

// The items of a check and of its stubs, by their names in a layout file.
inline constexpr std::array<std::string_view, 8> kCheckItems = {"date", "payee", "amount", "words",
                                                                "memo", "payer", "number", "address"};
inline constexpr std::array<std::string_view, 6> kStubItems = {"stub.date",  "stub.payee",  "stub.description",
                                                               "stub.class", "stub.amount", "stub.number"};

struct CheckLayout {
    CheckStyle style = CheckStyle::Top;
    // The parts of the sheet, tops in points: for a voucher layout the check's and the two stubs',
    // for three to a sheet the three checks'.
    LayoutSettings settings;
};

// The name of a style in a layout file, and the style a name gives (none for an unknown name).
std::string_view CheckStyleName(CheckStyle style);
bool CheckStyleNamed(std::string_view name, CheckStyle& style);

// The layout of a style as shipped, before any file changes it.
CheckLayout DefaultCheckLayout(CheckStyle style);
// A check layout from a layout text: its style's defaults with the text's settings over them.
// Returns "" or what is wrong.
std::string CheckLayoutFromText(std::string_view text, CheckLayout& layout);

// The shipped layout file of a style: every item's box written out in millimetres, with a
// comment on each key, for the user to copy and change.
std::string CheckLayoutText(CheckStyle style);
// The layout file a data folder starts with (layouts/check.layout): the style in use and a zero
// offset.
std::string CheckLayoutInUseText();

// How many checks a sheet takes: 3 for three to a sheet, else 1.
int ChecksPerSheet(const CheckLayout& layout);

// The texts of one check, code page 437 as the program holds them; each as the text check prints
// it (the amount with its asterisks, the words with their dashes).
struct CheckTexts {
    std::string date;
    std::string payee;
    std::string amount;       // "*****$1234.56**"
    std::string words;        // "---- One Thousand ... Cents----"
    std::string memo;         // the entry's description
    std::array<std::string, 3> payer;  // the company's name and address
    std::string number;       // the check number
    std::string stubAmount;   // "$1234.56"
    std::string className;
    std::array<std::string, 2> address;  // the payee's street and city lines, as typed
};

// Draws a check on the page begun in `d`: at `place` (0-2) for three to a sheet, with its stubs
// for a voucher layout.
void DrawCheck(PdfDocument& d, const CheckLayout& layout, int place, const CheckTexts& texts);

// The alignment page: a millimetre grid over the sheet, and each item's box with its name, where
// the layout puts it (every place of a sheet of three).
void DrawAlignmentPage(PdfDocument& d, const CheckLayout& layout);

// The type size at which `utf8` fits `width` in `face`, at most `size` (never below 4 points).
double FittingSize(PdfDocument& d, Face face, double size, double width, std::string_view utf8);

}  // namespace tallybook
