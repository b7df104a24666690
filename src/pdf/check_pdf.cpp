/*
 * Lays checks out on a US letter PDF sheet in one of four styles: top, middle and bottom put one
 * check and two stubs on a sheet, while three puts three checks on it. DefaultCheckLayout sets the
 * areas (the tops of the sheet's three thirds) and the named boxes, given in millimetres and kept
 * in points. CheckLayoutFromText starts from the style a layout text names and applies the rest of
 * the text over those defaults. DrawCheck places each text in its box below the area top that
 * CheckTop picks, shrinking text that is too wide. DrawAlignmentPage draws a millimetre grid with
 * every box outlined, and CheckLayoutText writes a style's defaults back out as a commented layout
 * file.
 */
#include "pdf/check_pdf.h"

#include <algorithm>
#include <cstdio>

#include "platform/code_page_437.h"

namespace tallybook {

namespace {

constexpr double kMm = kPointsPerMm;
constexpr double kThird = kLetterHeight / 3.0;  // 3 2/3 inches: one check or stub of a sheet
// FittingSize never goes below this, so text still too wide at 4 points runs past its box.
constexpr double kSmallestSize = 4.0;

LayoutBox Box(double x, double y, double width, double height, double size = 10) {
    // Box takes millimetres; everything after it, offsets and areas included, is in points.
    return LayoutBox{x * kMm, y * kMm, width * kMm, height * kMm, size};
}

std::string TrimRight(std::string s) {
    // For an all-space string find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // string is erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::string TrimBoth(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return TrimRight(s.substr(first));
}

// The baseline of one line of type of `size` points centred in its box: DejaVu's ascent (0.93
// of the size) and descent (0.24) stand equally far from the box's middle.
double Baseline(const LayoutBox& b, double top, double size) { return top + b.y + b.height / 2 + size * 0.35; }

// One item's text in its box: set at the box's size, smaller when it would not fit the width.
void PlaceText(PdfDocument& d, const LayoutSettings& s, const LayoutBox& b, double top, Face face,
               const std::string& cp437) {
    const std::string text = Cp437ToUtf8(TrimRight(cp437));
    // The size is also capped at the box's height / 1.2: a 6 mm box (about 17 points) keeps 10
    // points, while a box 6 points high gets 5.
    const double size = FittingSize(d, face, std::min(b.size, b.height / 1.2), b.width, text);
    // offsetX and offsetY move every item by the same amount, to suit a printer that prints
    // shifted.
    DrawText(d, face, size, s.offsetX + b.x, s.offsetY + Baseline(b, top, size), text);
}

// The name must be in s.boxes; the stub boxes exist only for the voucher styles, and only those
// styles draw stubs.
const LayoutBox& BoxOf(const LayoutSettings& s, std::string_view name) { return s.boxes.find(name)->second; }

// The words of the amount, with dashes after them to the end of their box, so that nothing can
// be written in after them; set smaller, whole, when they do not fit.
void PlaceWords(PdfDocument& d, const LayoutSettings& s, double top, const std::string& words) {
    const LayoutBox& b = BoxOf(s, "words");
    const std::string text = Cp437ToUtf8(TrimBoth(words));
    const double size = FittingSize(d, Face::Sans, std::min(b.size, b.height / 1.2), b.width, text);
    std::string filled = text;
    const double dash = TextWidth(d, Face::Sans, size, "-");
    const double room = b.width - TextWidth(d, Face::Sans, size, text);
    // The dashes fill the room that is left, rounded down so they stay inside the box: with 40
    // points left and a 4-point dash, 10 dashes.
    if (dash > 0 && room > dash) filled.append(static_cast<std::size_t>(room / dash), '-');
    DrawText(d, Face::Sans, size, s.offsetX + b.x, s.offsetY + Baseline(b, top, size), filled);
}

// The payer's lines, one under the other, sharing the box's height.
void PlacePayer(PdfDocument& d, const LayoutSettings& s, double top, const std::array<std::string, 3>& payer) {
    LayoutBox line = BoxOf(s, "payer");
    // The three lines share the box's height equally, the first in bold; a 16 mm box gives each
    // line about 5.3 mm.
    line.height /= 3.0;
    for (std::size_t i = 0; i < payer.size(); ++i) {
        PlaceText(d, s, line, top, i == 0 ? Face::SansBold : Face::Sans, payer[i]);
        line.y += line.height;
    }
}

void DrawStub(PdfDocument& d, const LayoutSettings& s, double top, const CheckTexts& t) {
    PlaceText(d, s, BoxOf(s, "stub.date"), top, Face::Sans, TrimBoth(t.date));
    PlaceText(d, s, BoxOf(s, "stub.payee"), top, Face::Sans, t.payee);
    PlaceText(d, s, BoxOf(s, "stub.description"), top, Face::Sans, t.memo);
    PlaceText(d, s, BoxOf(s, "stub.class"), top, Face::Sans, TrimBoth(t.className));
    PlaceText(d, s, BoxOf(s, "stub.amount"), top, Face::Mono, TrimBoth(t.stubAmount));
    PlaceText(d, s, BoxOf(s, "stub.number"), top, Face::Sans, "No. " + TrimBoth(t.number));
}

bool Voucher(const CheckLayout& l) { return l.style != CheckStyle::Three; }

// The tops of the check's place and of the stubs on the sheet.
double CheckTop(const CheckLayout& l, int place) {
    // For the three style, check `place`, clamped to 0..2, gets its own area; the voucher styles
    // always put the check at areas[0] and the stubs at areas[1] and areas[2].
    if (!Voucher(l)) return l.settings.areas[static_cast<std::size_t>(std::clamp(place, 0, 2))];
    return l.settings.areas[0];
}

void DrawItemBox(PdfDocument& d, const LayoutSettings& s, std::string_view name, const LayoutBox& b, double top) {
    const double x = s.offsetX + b.x;
    const double y = s.offsetY + top + b.y;
    StrokeRectangle(d, x, y, b.width, b.height, 0.6);
    // The item's name is set in 6-point type just inside the box's top-left corner.
    DrawText(d, Face::Sans, 6, x + 1.5, y + 6.5, std::string(name));
}

}  // namespace

std::string_view CheckStyleName(CheckStyle style) {
    switch (style) {
        case CheckStyle::Top: return "top";
        case CheckStyle::Middle: return "middle";
        case CheckStyle::Bottom: return "bottom";
        case CheckStyle::Three: return "three";
    }
    // Reached only for a value outside the enum's four.
    return "top";
}

bool CheckStyleNamed(std::string_view name, CheckStyle& style) {
    for (CheckStyle s : {CheckStyle::Top, CheckStyle::Middle, CheckStyle::Bottom, CheckStyle::Three}) {
        // Names must match exactly: "Top" is not found.
        if (CheckStyleName(s) == name) {
            style = s;
            return true;
        }
    }
    return false;
}

CheckLayout DefaultCheckLayout(CheckStyle style) {
    CheckLayout l;
    l.style = style;
    LayoutSettings& s = l.settings;
    s.style = std::string(CheckStyleName(style));
    switch (style) {
        // Each entry is a top in points: Middle puts the check in the second third, with the stubs
        // above and below it.
        case CheckStyle::Top: s.areas = {0, kThird, 2 * kThird}; break;
        case CheckStyle::Middle: s.areas = {kThird, 0, 2 * kThird}; break;
        case CheckStyle::Bottom: s.areas = {2 * kThird, 0, kThird}; break;
        case CheckStyle::Three: s.areas = {0, kThird, 2 * kThird}; break;
    }
    // The check: the payer top left, its number top right, the date below it, the payee and the
    // amount on the "pay to the order of" line, the words below them, the memo bottom left.
    s.boxes["payer"] = Box(12, 8, 90, 16);
    s.boxes["number"] = Box(170, 8, 34, 6);
    s.boxes["date"] = Box(160, 22, 44, 6);
    s.boxes["payee"] = Box(36, 37, 118, 6, 11);
    s.boxes["amount"] = Box(164, 37, 40, 6, 11);
    s.boxes["words"] = Box(12, 49, 170, 6);
    s.boxes["memo"] = Box(20, 76, 80, 6);
    // The payee's address under the words, for a window envelope.
    s.boxes["address"] = Box(36, 58, 90, 10);
    // Only the voucher styles get stub boxes; the three style has none.
    if (style != CheckStyle::Three) {
        s.boxes["stub.date"] = Box(12, 10, 44, 6);
        s.boxes["stub.number"] = Box(164, 10, 40, 6);
        s.boxes["stub.payee"] = Box(12, 20, 120, 6);
        s.boxes["stub.description"] = Box(12, 30, 120, 6);
        s.boxes["stub.class"] = Box(12, 40, 120, 6);
        s.boxes["stub.amount"] = Box(164, 20, 40, 6);
    }
    return l;
}

std::string CheckLayoutFromText(std::string_view text, CheckLayout& layout) {
    const std::string styleName = LayoutStyle(text);
    CheckStyle style = CheckStyle::Top;
    // An empty style name, when LayoutStyle finds none, leaves Top.
    if (!styleName.empty() && !CheckStyleNamed(styleName, style)) {
        return "style '" + styleName + "' is none of top, middle, bottom, three";
    }
    // The named style's defaults come first, so any box the text leaves out keeps its default;
    // what ApplyLayoutText returns is passed back as it stands.
    layout = DefaultCheckLayout(style);
    return ApplyLayoutText(text, layout.settings);
}

namespace {

std::string Millimetres(double points) {
    char text[32];
    // Points are converted back to millimetres with one decimal: a box at 12 mm prints 12.0.
    std::snprintf(text, sizeof text, "%.1f", points / kMm);
    return text;
}

std::string BoxLine(const LayoutSettings& s, std::string_view name) {
    const LayoutBox& b = BoxOf(s, name);
    std::string line(name);
    // The name is padded to 18 characters so the '=' signs line up; a longer name would be cut.
    line.resize(18, ' ');
    line += "= " + Millimetres(b.x) + ", " + Millimetres(b.y) + ", " + Millimetres(b.width) + ", " +
            Millimetres(b.height);
    // Only a size other than the default 10 gets its own ITEM.size line, so payee and amount get
    // "payee.size = 11" and "amount.size = 11".
    if (b.size != 10) {
        char size[32];
        std::snprintf(size, sizeof size, "%g", b.size);
        line += "\n" + std::string(name) + ".size = " + size;
    }
    return line + "\n";
}

}  // namespace

std::string CheckLayoutText(CheckStyle style) {
    const CheckLayout l = DefaultCheckLayout(style);
    const LayoutSettings& s = l.settings;
    const bool voucher = style != CheckStyle::Three;
    std::string text;
    text += "# Check layout: ";
    text += voucher ? "one check on a US letter sheet, the check at the " + std::string(CheckStyleName(style)) +
                          " and two stubs\n"
                    : std::string("three checks to a US letter sheet\n");
    text += "# Every position is in millimetres from the top left corner of the sheet's part named\n"
            "# below: ITEM = left, top, width, height. ITEM.offset = x, y moves one item;\n"
            "# ITEM.size = points sets its largest type size (a text too long is set smaller).\n"
            "# `tallybook print-test` prints these boxes over a millimetre grid.\n";
    text += "style = " + std::string(CheckStyleName(style)) + "\n";
    text += "units = mm\n";
    text += "# The whole sheet moved right and down, to suit a printer.\n";
    text += "offset = 0, 0\n";
    text += voucher ? "# The tops of the check, the first stub and the second stub.\n"
                    : "# The tops of the three checks of a sheet.\n";
    // Written in millimetres with one decimal: for the top style 0.0, 93.1 and 186.3.
    text += "areas = " + Millimetres(s.areas[0]) + ", " + Millimetres(s.areas[1]) + ", " + Millimetres(s.areas[2]) + "\n";
    text += "\n# The check.\n";
    for (std::string_view name : kCheckItems) text += BoxLine(s, name);
    if (voucher) {
        text += "\n# Each stub: date, payee, description, class, amount, check number.\n";
        for (std::string_view name : kStubItems) text += BoxLine(s, name);
    }
    return text;
}

// The starter file names the top style with a zero offset and no boxes, so every box keeps the
// style's default.
std::string CheckLayoutInUseText() {
    return "# The check layout in use. `style` picks one of the shipped layouts (top, middle or bottom:\n"
           "# one check and two stubs to a sheet; three: three checks to a sheet); the files\n"
           "# check-STYLE.layout beside this one show every item's box. Lines copied from them into\n"
           "# this file move items for your printer and stock; `tallybook print-test` checks them.\n"
           "style = top\n"
           "units = mm\n"
           "# The whole sheet moved right and down (x, y), measured on the print-test page.\n"
           "offset = 0, 0\n";
}

int ChecksPerSheet(const CheckLayout& layout) { return Voucher(layout) ? 1 : 3; }

double FittingSize(PdfDocument& d, Face face, double size, double width, std::string_view utf8) {
    const double natural = TextWidth(d, face, size, utf8);
    // Text that fits, or that has no width, keeps its size.
    if (natural <= width || natural <= 0) return size;
    // Otherwise the size is scaled by width over natural width, a hair under so rounding cannot
    // overshoot: 10-point text 200 points wide in a 160-point box gets 7.99 points.
    return std::max(kSmallestSize, size * width / natural * 0.999);
}

void DrawCheck(PdfDocument& d, const CheckLayout& layout, int place, const CheckTexts& t) {
    const LayoutSettings& s = layout.settings;
    const double top = CheckTop(layout, place);
    PlacePayer(d, s, top, t.payer);
    PlaceText(d, s, BoxOf(s, "number"), top, Face::Sans, "No. " + TrimBoth(t.number));
    PlaceText(d, s, BoxOf(s, "date"), top, Face::Sans, TrimBoth(t.date));
    PlaceText(d, s, BoxOf(s, "payee"), top, Face::Sans, t.payee);
    PlaceText(d, s, BoxOf(s, "amount"), top, Face::Mono, TrimBoth(t.amount));
    PlaceWords(d, s, top, t.words);
    PlaceText(d, s, BoxOf(s, "memo"), top, Face::Sans, t.memo);
    LayoutBox line = BoxOf(s, "address");
    // Two lines share the address box's height; each text of t.address is placed one half-height
    // lower than the last.
    line.height /= 2.0;
    for (const std::string& text : t.address) {
        PlaceText(d, s, line, top, Face::Sans, text);
        line.y += line.height;
    }
    if (Voucher(layout)) {
        // Each stub repeats the check's texts at one of the sheet's other two thirds.
        DrawStub(d, s, s.areas[1], t);
        DrawStub(d, s, s.areas[2], t);
    }
}

void DrawAlignmentPage(PdfDocument& d, const CheckLayout& layout) {
    const LayoutSettings& s = layout.settings;
    // The grid: a line every millimetre, darker every 5 and numbered every 10, from the sheet's
    // own corner, so the printed items can be measured against it.
    for (int mm = 0; mm * kMm <= kLetterWidth; ++mm) {
        const double x = mm * kMm;
        DrawLine(d, x, 0, x, kLetterHeight, mm % 10 == 0 ? 0.5 : 0.15, mm % 5 == 0 ? 0.45 : 0.8);
        // The numbers start at 10; the corner's 0 is not numbered.
        if (mm % 10 == 0 && mm > 0) DrawText(d, Face::Sans, 5, x + 0.8, 6, std::to_string(mm));
    }
    for (int mm = 0; mm * kMm <= kLetterHeight; ++mm) {
        const double y = mm * kMm;
        DrawLine(d, 0, y, kLetterWidth, y, mm % 10 == 0 ? 0.5 : 0.15, mm % 5 == 0 ? 0.45 : 0.8);
        if (mm % 10 == 0 && mm > 0) DrawText(d, Face::Sans, 5, 1, y - 0.8, std::to_string(mm));
    }
    const int checks = ChecksPerSheet(layout);
    // A voucher style has one check to a sheet, so only the check at areas[0] is outlined here;
    // the three style outlines all three.
    for (int place = 0; place < checks; ++place) {
        const double top = CheckTop(layout, place);
        for (std::string_view name : kCheckItems) DrawItemBox(d, s, name, BoxOf(s, name), top);
    }
    if (Voucher(layout)) {
        for (std::size_t stub = 1; stub <= 2; ++stub) {
            for (std::string_view name : kStubItems) DrawItemBox(d, s, name, BoxOf(s, name), s.areas[stub]);
        }
    }
    // The style and the offset in millimetres are printed near the foot of the sheet, so a printed
    // test page shows the settings it was made with.
    char offset[96];
    std::snprintf(offset, sizeof offset, "Check layout '%s', page offset %.1f mm right, %.1f mm down",
                  std::string(CheckStyleName(layout.style)).c_str(), s.offsetX / kMm, s.offsetY / kMm);
    DrawText(d, Face::SansBold, 8, 40, kLetterHeight - 14, offset);
}

}  // namespace tallybook
