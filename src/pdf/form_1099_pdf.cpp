/*
 * Draws Form 1099-NEC in two ways: Copy B and Copy 2 as a whole form on plain paper, and Copy A as
 * data alone, placed on the official form by a layout. Form1099Boxes holds the fixed geometry of
 * the whole form. Draw1099NecCopy looks each box up by name and passes it through Frame, Title and
 * Value. Copy A's positions start from DefaultCopyALayout, which CopyALayoutText writes out for
 * the user to edit, and Draw1099NecCopyA reads a LayoutSettings with the same item names. Every
 * text goes through Shown first, so blanks are trimmed and code page 437 becomes UTF-8.
 */
#include "pdf/form_1099_pdf.h"

#include <algorithm>
#include <cstdio>

#include "pdf/check_pdf.h"
#include "platform/code_page_437.h"

namespace tallybook {

namespace {

// Points per millimetre: millimetre figures are multiplied by it on the way in and divided by it
// when written back out.
constexpr double kMm = kPointsPerMm;

// Trims blanks at both ends, then converts to UTF-8. An all-blank text comes out empty:
// find_last_not_of gives npos, npos + 1 wraps to 0 and the first erase removes everything; the min
// in the second erase keeps its start within the string.
std::string Shown(const std::string& cp437) {
    std::string s = cp437;
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, std::min(s.find_first_not_of(' '), s.size()));
    return Cp437ToUtf8(s);
}

// A box of the form: its frame, its number and title in small type at its top left, and its
// value (if any) below them.
struct FormBox {
    // In points from the page's top left, with y growing downward, as Form1099Boxes gives them.
    double x, y, width, height;
};

// The number is bold at 6.5 points, 2 points in from the left, with its baseline 7.5 points below
// the top. The title starts 2.5 points after the number, or at the number's place when there is
// none.
void Title(PdfDocument& d, const FormBox& b, std::string_view number, std::string_view title) {
    double x = b.x + 2;
    if (!number.empty()) {
        DrawText(d, Face::SansBold, 6.5, x, b.y + 7.5, std::string(number));
        x += TextWidth(d, Face::SansBold, 6.5, std::string(number)) + 2.5;
    }
    // A long title takes as many lines as it needs inside the box, broken between words.
    std::string line;
    double y = b.y + 7.5;
    const double room = b.x + b.width - 2 - x;
    std::string rest(title);
    while (!rest.empty()) {
        std::size_t take = rest.size();
        // Shrinks the line back to the last blank that makes it fit. A first word that still does
        // not fit is drawn whole. Stopping at a blank at index 0 keeps take from reaching 0, which
        // would draw nothing and never shorten rest.
        while (TextWidth(d, Face::Sans, 5.5, rest.substr(0, take)) > room) {
            const std::size_t blank = rest.rfind(' ', take - 1);
            if (blank == std::string::npos || blank == 0) break;
            take = blank;
        }
        DrawText(d, Face::Sans, 5.5, x, y, rest.substr(0, take));
        rest.erase(0, take);
        // Drops the blanks at the break so the next line does not start with one.
        rest.erase(0, rest.find_first_not_of(' ') == std::string::npos ? rest.size() : rest.find_first_not_of(' '));
        // Lines go on 6.5 points apart for as long as text remains; the box's height is not
        // consulted.
        y += 6.5;
    }
}

void Frame(PdfDocument& d, const FormBox& b) { StrokeRectangle(d, b.x, b.y, b.width, b.height, 0.6); }

// y is the baseline. The type shrinks from 9.5 points until the text fits the box less a 4-point
// margin on each side, and the text starts 4 points in.
void Value(PdfDocument& d, const FormBox& b, double y, const std::string& utf8, Face face = Face::Sans) {
    const double size = FittingSize(d, face, 9.5, b.width - 8, utf8);
    DrawText(d, face, size, b.x + 4, y, utf8);
}

}  // namespace

std::map<std::string, LayoutBox, std::less<>> Form1099Boxes() {
    // The form fills the upper part of the sheet, as the official copies do: a left column of
    // payer and recipient, a middle column of numbered boxes, the form's name and copy on the right.
    constexpr double left = 36;
    constexpr double top = 54;
    constexpr double leftWidth = 250;
    constexpr double midWidth = 150;
    // mid = 36 + 250 = 286 and right = 286 + 150 = 436; the right column takes what is left of the
    // sheet less a 36-point margin, the same as on the left.
    constexpr double mid = left + leftWidth;
    constexpr double right = mid + midWidth;
    constexpr double rightWidth = kLetterWidth - 36 - right;
    std::map<std::string, LayoutBox, std::less<>> b;
    // Rows stack down each column, and all three columns end 252 points below top: left 96 + 30 +
    // 30 + 30 + 36 + 30, middle 66 + 4 × 30 + 66, right 96 + 156.
    b["payer"] = {left, top, leftWidth, 96, 9.5};
    // The two TINs share one row, each half the column, 125 points wide.
    b["payer.tin"] = {left, top + 96, leftWidth / 2, 30, 9.5};
    b["recipient.tin"] = {left + leftWidth / 2, top + 96, leftWidth / 2, 30, 9.5};
    b["recipient.name"] = {left, top + 126, leftWidth, 30, 9.5};
    b["recipient.street"] = {left, top + 156, leftWidth, 30, 9.5};
    b["recipient.city"] = {left, top + 186, leftWidth, 36, 9.5};
    b["account"] = {left, top + 222, leftWidth, 30, 9.5};
    b["name"] = {mid, top, midWidth, 66, 9.5};
    b["box1"] = {mid, top + 66, midWidth, 30, 9.5};
    b["box2"] = {mid, top + 96, midWidth, 30, 9.5};
    b["box3"] = {mid, top + 126, midWidth, 30, 9.5};
    b["box4"] = {mid, top + 156, midWidth, 30, 9.5};
    // Boxes 5 to 7 split the middle column's last row into thirds of 50 points.
    b["box5"] = {mid, top + 186, midWidth / 3, 66, 9.5};
    b["box6"] = {mid + midWidth / 3, top + 186, midWidth / 3, 66, 9.5};
    b["box7"] = {mid + 2 * midWidth / 3, top + 186, midWidth / 3, 66, 9.5};
    b["title"] = {right, top, rightWidth, 96, 9.5};
    b["copy"] = {right, top + 96, rightWidth, 156, 9.5};
    return b;
}

void Draw1099NecCopy(PdfDocument& d, Form1099Copy copy, const Form1099Texts& t) {
    const auto boxes = Form1099Boxes();
    // Each name given to at must be a key of Form1099Boxes, since find's result is used directly.
    auto at = [&](std::string_view name) {
        const LayoutBox& l = boxes.find(name)->second;
        return FormBox{l.x, l.y, l.width, l.height};
    };
    // Frames every box first, so each one gets its border whether or not it is titled or filled
    // below.
    for (const auto& [name, box] : boxes) Frame(d, at(name));
    const FormBox payer = at("payer");
    const FormBox name = at("name");
    const FormBox copyBox = at("copy");
    const double left = payer.x;
    const double top = payer.y;
    const double mid = name.x;
    const double right = copyBox.x;
    const double rightWidth = copyBox.width;

    // Copy 2 passes an empty text, so only Copy B carries this line, 8 points above the form.
    DrawText(d, Face::Sans, 7, left, top - 8, copy == Form1099Copy::B ? "CORRECTED (if checked)" : "");

    // Left column: the payer and the recipient.
    Title(d, payer, "",
          "PAYER'S name, street address, city or town, state or province, country, ZIP or foreign postal code, "
          "and telephone no.");
    // The four payer lines go below the title, with baselines 30, 42, 54 and 66 points under the
    // box's top, each shrunk to fit.
    for (std::size_t i = 0; i < t.payer.size(); ++i) Value(d, payer, top + 30 + 12 * static_cast<double>(i), Shown(t.payer[i]));
    const std::pair<const char*, const char*> titled[] = {
        {"payer.tin", "PAYER'S TIN"},
        {"recipient.tin", "RECIPIENT'S TIN"},
        {"recipient.name", "RECIPIENT'S name"},
        {"recipient.street", "Street address (including apt. no.)"},
        {"recipient.city", "City or town, state or province, country, and ZIP or foreign postal code"},
        {"account", "Account number (see instructions)"}};
    // Matched to titled by index; the account box gets an empty value, so only its title shows.
    const std::string values[] = {t.payerTin, t.recipientTin, t.recipientName, t.recipientStreet, t.recipientCity, ""};
    for (std::size_t i = 0; i < std::size(titled); ++i) {
        const FormBox b = at(titled[i].first);
        Title(d, b, "", titled[i].second);
        // Each value's baseline is 7 points above its box's bottom.
        Value(d, b, b.y + b.height - 7, Shown(values[i]));
    }

    // Middle column: the form's name and year, then boxes 1 to 7.
    DrawText(d, Face::Sans, 6, mid + 4, top + 10, "OMB No. 1545-0116");
    DrawText(d, Face::Sans, 7, mid + 4, top + 24, "Form");
    DrawText(d, Face::SansBold, 14, mid + 22, top + 25, "1099-NEC");
    DrawText(d, Face::Sans, 6, mid + 4, top + 36, "(Rev. January 2024)");
    DrawText(d, Face::Sans, 6.5, mid + 4, top + 50, "For calendar year");
    // The year is the one value in this box, bold at 12 points beside its label.
    DrawText(d, Face::SansBold, 12, mid + 70, top + 52, Shown(t.year));
    const FormBox box1 = at("box1");
    Title(d, box1, "1", "Nonemployee compensation");
    // Box 1 is the only numbered box with an amount, and it is drawn in the monospaced face.
    Value(d, box1, box1.y + 24, Shown(t.box1), Face::Mono);
    const FormBox box2 = at("box2");
    Title(d, box2, "2", "Payer made direct sales totaling $5,000 or more of consumer products to recipient for resale");
    // An empty 7-point check square at the box's lower right, 5 points in from its right edge and
    // 4 above its bottom.
    StrokeRectangle(d, box2.x + box2.width - 12, box2.y + box2.height - 11, 7, 7, 0.5);
    for (const auto& [box, title] : {std::pair{"box3", "Excess golden parachute payments"},
                                     std::pair{"box4", "Federal income tax withheld"}}) {
        const FormBox b = at(box);
        // The box number is the name with "box" cut off, so "box3" gives "3"; boxes 3 and 4 get a
        // dollar sign and no amount.
        Title(d, b, std::string_view(box).substr(3), title);
        DrawText(d, Face::Sans, 8, b.x + 4, b.y + 24, "$");
    }
    // Boxes 5 to 7 get titles only.
    Title(d, at("box5"), "5", "State tax withheld");
    Title(d, at("box6"), "6", "State/Payer's state no.");
    Title(d, at("box7"), "7", "State income");

    // Right column: the title and the copy.
    DrawText(d, Face::SansBold, 11, right + 6, top + 30, "Nonemployee");
    DrawText(d, Face::SansBold, 11, right + 6, top + 44, "Compensation");
    if (copy == Form1099Copy::B) {
        DrawText(d, Face::SansBold, 11, right + 6, copyBox.y + 16, "Copy B");
        DrawText(d, Face::SansBold, 8, right + 6, copyBox.y + 28, "For Recipient");
        // This box is never framed; it only gives Title the copy column's width to wrap the notice
        // in.
        Title(d, FormBox{right, copyBox.y + 34, rightWidth, 120}, "",
              "This is important tax information and is being furnished to the IRS. If you are required to file "
              "a return, a negligence penalty or other sanction may be imposed on you if this income is taxable "
              "and the IRS determines that it has not been reported.");
    } else {
        DrawText(d, Face::SansBold, 11, right + 6, copyBox.y + 16, "Copy 2");
        Title(d, FormBox{right, copyBox.y + 22, rightWidth, 120}, "",
              "To be filed with recipient's state income tax return, when required.");
    }

    // The line below the form.
    const double foot = top + 252 + 12;
    // The footer baseline is 12 points under the form's common bottom at top + 252.
    DrawText(d, Face::Sans, 6.5, left, foot, "Form 1099-NEC (Rev. 1-2024)");
    // Copy 2 leaves this slot empty.
    DrawText(d, Face::Sans, 6.5, left + 140, foot, copy == Form1099Copy::B ? "(keep for your records)" : "");
    DrawText(d, Face::Sans, 6.5, left + 250, foot, "www.irs.gov/Form1099NEC");
    DrawText(d, Face::Sans, 6.5, left + 360, foot, "Department of the Treasury - Internal Revenue Service");
}

// Sets nine boxes from millimetre figures, each with type size 10; the offsets stay zero and areas
// stays empty.
LayoutSettings DefaultCopyALayout() {
    // The upper Copy A of the official three-to-a-page sheet (Rev. 1-2024), in millimetres.
    LayoutSettings s;
    s.style = "copy-a";
    auto box = [](double x, double y, double w, double h) { return LayoutBox{x * kMm, y * kMm, w * kMm, h * kMm, 10}; };
    s.boxes["year"] = box(128, 20, 20, 6);
    s.boxes["payer"] = box(14, 16, 84, 26);
    s.boxes["payer.tin"] = box(14, 46, 42, 6);
    s.boxes["recipient.tin"] = box(58, 46, 42, 6);
    s.boxes["recipient.name"] = box(14, 57, 84, 6);
    s.boxes["recipient.street"] = box(14, 68, 84, 6);
    s.boxes["recipient.city"] = box(14, 79, 84, 6);
    s.boxes["box1"] = box(104, 34, 50, 6);
    // Box 4 has a place so that the layout file lists it, though Draw1099NecCopyA writes nothing
    // there.
    s.boxes["box4"] = box(104, 57, 50, 6);
    return s;
}

// Writes the defaults back in millimetres, in the order of kCopyAItems, so each name in that list
// must be a key of DefaultCopyALayout's boxes.
std::string CopyALayoutText() {
    const LayoutSettings s = DefaultCopyALayout();
    std::string text =
        "# Form 1099-NEC, Copy A: where the data stands on the official red form (the upper form of\n"
        "# its sheet). Copy A printed on plain paper is not accepted by the IRS: print on the official\n"
        "# form, or file electronically. Positions in millimetres from the sheet's top left corner:\n"
        "# ITEM = left, top, width, height; ITEM.offset = x, y moves one item; offset moves them all.\n"
        "# Box 4 (federal income tax withheld) is left empty.\n"
        "units = mm\n"
        "offset = 0, 0\n";
    for (std::string_view name : kCopyAItems) {
        const LayoutBox& b = s.boxes.find(name)->second;
        char line[160];
        // %-17s pads the name to 17 characters so the '=' signs line up, and each figure gets one
        // decimal: payer's line reads "payer            = 14.0, 16.0, 84.0, 26.0".
        std::snprintf(line, sizeof line, "%-17s= %.1f, %.1f, %.1f, %.1f\n", std::string(name).c_str(), b.x / kMm,
                      b.y / kMm, b.width / kMm, b.height / kMm);
        text += line;
    }
    return text;
}

// Item offsets live in the boxes themselves, so only the page-wide offset is added here.
void Draw1099NecCopyA(PdfDocument& d, const LayoutSettings& s, const Form1099Texts& t) {
    auto place = [&](std::string_view name, const std::string& cp437, Face face = Face::Sans) {
        const LayoutBox& b = s.boxes.find(name)->second;
        const std::string text = Shown(cp437);
        // The type is at most the item's size and at most the box height over 1.2, and the
        // baseline sits 0.35 of the size below the box's middle, which roughly centres the text.
        // For a 6 mm box (about 17 points) with size 10, the type stays at 10 and the baseline is
        // about 8.5 + 3.5 points below the box's top.
        const double size = FittingSize(d, face, std::min(b.size, b.height / 1.2), b.width, text);
        DrawText(d, face, size, s.offsetX + b.x, s.offsetY + b.y + b.height / 2 + size * 0.35, text);
    };
    place("year", t.year);
    // Works on a copy of the payer box, cut into four rows a quarter of its height, one for each
    // payer line; the layout itself is left untouched.
    LayoutBox payer = s.boxes.find("payer")->second;
    payer.height /= 4.0;
    for (const std::string& line : t.payer) {
        const std::string text = Shown(line);
        const double size = FittingSize(d, Face::Sans, std::min(payer.size, payer.height / 1.2), payer.width, text);
        DrawText(d, Face::Sans, size, s.offsetX + payer.x, s.offsetY + payer.y + payer.height / 2 + size * 0.35, text);
        // Moves down one row for the next line.
        payer.y += payer.height;
    }
    place("payer.tin", t.payerTin);
    place("recipient.tin", t.recipientTin);
    place("recipient.name", t.recipientName);
    place("recipient.street", t.recipientStreet);
    place("recipient.city", t.recipientCity);
    place("box1", t.box1, Face::Mono);
}

}  // namespace tallybook
