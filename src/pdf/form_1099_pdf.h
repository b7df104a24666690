#pragma once
// Form 1099-NEC (nonemployee compensation) for a contractor: Copy B (for the recipient) and
// Copy 2 (for the recipient's state return) drawn whole on plain paper, and the data alone for the
// official red Copy A, placed through a layout file. Copy A printed on plain paper is not a form
// the IRS takes: it must be the official form, or the return filed electronically.

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "pdf/layout_file.h"
#include "pdf/pdf_document.h"

namespace tallybook {

// The texts of one form, code page 437 as the program holds them.
struct Form1099Texts {
    std::string year;                  // the calendar year of the payments
    std::array<std::string, 4> payer;  // name, street, city, telephone
    std::string payerTin;
    std::string recipientTin;
    std::string recipientName;
    std::string recipientStreet;
    std::string recipientCity;
    std::string box1;                  // nonemployee compensation, as the text form prints it
};

enum class Form1099Copy { B, Two };

// The items of Copy A's data, by their names in its layout file.
inline constexpr std::array<std::string_view, 9> kCopyAItems = {
    "year", "payer", "payer.tin", "recipient.tin", "recipient.name", "recipient.street", "recipient.city",
    "box1", "box4"};

// The boxes of Copy B and Copy 2 by name ("payer", "payer.tin", "recipient.tin",
// "recipient.name", "recipient.street", "recipient.city", "account", "box1" to "box7", "title",
// "copy"), in points from the page's top left.
std::map<std::string, LayoutBox, std::less<>> Form1099Boxes();

// Draws Copy B or Copy 2, the whole form with its boxes, titles and numbers, on the page begun.
void Draw1099NecCopy(PdfDocument& d, Form1099Copy copy, const Form1099Texts& texts);

// Copy A's layout as shipped (the upper form of the official sheet), and the file that holds it.
LayoutSettings DefaultCopyALayout();
std::string CopyALayoutText();
// Draws the data of Copy A, placed by `layout`, on the page begun; box 4 stays empty.
void Draw1099NecCopyA(PdfDocument& d, const LayoutSettings& layout, const Form1099Texts& texts);

}  // namespace tallybook
