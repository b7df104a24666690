#include "pdf/check_pdf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "pdf/pdf_output.h"
#include "pdf/pdf_reading.h"
#include "support/harness.h"

namespace tallybook::test {
namespace {

constexpr double kMm = 72.0 / 25.4;

// A check as the program words it: 1234.56 to ACME SUPPLY, with an accented payer.
CheckTexts ExampleTexts() {
    CheckTexts t;
    t.date = " 5 Jan 1987 ";
    t.payee = "ACME SUPPLY            ";
    t.amount = "*****$1234.56**";
    t.words = "---- One Thousand  Two Hundred Thirty Four Dollars and 56 Cents----";
    t.memo = "Office supplies          ";
    t.payer = {"Caf\x82 M\x81ller Lawn", "418 Orchard Road", "Millbrook, OH 44310"};
    t.number = " 1234 ";
    t.stubAmount = "    $1234.56";
    t.className = "Supplies";
    t.address = {"12 Main St", "Springfield"};
    return t;
}

// Makes a PDF of one page in `dir` drawn by `draw`, and returns its path.
template <typename Draw>
std::filesystem::path MakePdf(const TempDir& dir, Draw draw) {
    const std::filesystem::path path = dir.path / "page.pdf";
    PdfDestination to;
    to.folder = dir.path.string();
    PdfJobFile file = CreatePdfJobFile(to);
    PdfDocument d = OpenPdfDocument(file.fd.get());
    draw(d);
    FinishPdfDocument(d);
    std::filesystem::rename(file.tempPath, path);
    file.tempPath.clear();
    return path;
}

// The words that stand inside a box (in points, from the page's top left) give within 1 mm,
// joined by single blanks.
std::string WordsInBox(const std::vector<PdfWord>& words, double x, double y, double w, double h) {
    std::string text;
    for (const PdfWord& word : words) {
        if (word.xMin >= x - kMm && word.xMax <= x + w + kMm && word.yMin >= y - kMm && word.yMax <= y + h + kMm) {
            if (!text.empty()) text += ' ';
            text += word.text;
        }
    }
    return text;
}

std::string Squeezed(const std::string& s) {
    std::istringstream in(s);
    std::string word, out;
    while (in >> word) out += (out.empty() ? "" : " ") + word;
    return out;
}

struct LayoutCase {
    CheckStyle style;
    const char* settings;  // added to the layout text
    double dx, dy;         // what they move the whole page by, in points
    double payeeDx, payeeDy;  // and the payee besides
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << CheckStyleName(c.style) << (c.settings[0] ? " with offsets" : "");
}

class CheckLayouts : public ::testing::TestWithParam<LayoutCase> {};

// Every item of the check (at every place of a sheet of three) and of both stubs stands in its box
// within a millimetre, with the text the check prints there, for each shipped layout with and
// without a page offset and an item offset.
TEST_P(CheckLayouts, EveryItemStandsInItsBox) {
    const LayoutCase& c = GetParam();
    CheckLayout layout;
    const std::string text = CheckLayoutText(c.style) + c.settings;
    ASSERT_EQ(CheckLayoutFromText(text, layout), "");
    const CheckLayout shipped = DefaultCheckLayout(c.style);
    const CheckTexts t = ExampleTexts();
    const int places = ChecksPerSheet(layout);
    for (int place = 0; place < places; ++place) {
        TempDir dir;
        const auto pdf = MakePdf(dir, [&](PdfDocument& d) { DrawCheck(d, layout, place, t); });
        EXPECT_EQ(PdfInfo(pdf, "Page size"), "612 x 792 pts (letter)");
        const std::vector<PdfWord> words = ReadWords(pdf);
        const double top = shipped.settings.areas[static_cast<std::size_t>(place)];
        auto in = [&](const char* item, double top0, double extraX = 0, double extraY = 0) {
            const LayoutBox& b = shipped.settings.boxes.at(item);
            return WordsInBox(words, b.x + c.dx + extraX, top0 + b.y + c.dy + extraY, b.width, b.height);
        };
        SCOPED_TRACE("place " + std::to_string(place + 1));
        EXPECT_EQ(in("date", top), "5 Jan 1987");
        EXPECT_EQ(in("payee", top, c.payeeDx, c.payeeDy), "ACME SUPPLY");
        EXPECT_EQ(in("amount", top), "*****$1234.56**");
        // Words = figures: the text check's words, whole, then the dashes to the line's end.
        const std::string wordsLine = in("words", top);
        EXPECT_TRUE(wordsLine.starts_with("---- One Thousand Two Hundred Thirty Four Dollars and 56 Cents----"))
            << wordsLine;
        EXPECT_EQ(in("memo", top), "Office supplies");
        EXPECT_EQ(in("payer", top), "Café Müller Lawn 418 Orchard Road Millbrook, OH 44310");
        EXPECT_EQ(in("number", top), "No. 1234");
        EXPECT_EQ(in("address", top), "12 Main St Springfield");
        if (places > 1) continue;
        for (std::size_t stub = 1; stub <= 2; ++stub) {
            const double stubTop = shipped.settings.areas[stub];
            SCOPED_TRACE("stub " + std::to_string(stub));
            EXPECT_EQ(in("stub.date", stubTop), "5 Jan 1987");
            EXPECT_EQ(in("stub.payee", stubTop), "ACME SUPPLY");
            EXPECT_EQ(in("stub.description", stubTop), "Office supplies");
            EXPECT_EQ(in("stub.class", stubTop), "Supplies");
            EXPECT_EQ(in("stub.amount", stubTop), "$1234.56");
            EXPECT_EQ(in("stub.number", stubTop), "No. 1234");
        }
    }
}

constexpr const char* kOffsets = "offset = 5, -3\npayee.offset = 2, 1.5\n";

INSTANTIATE_TEST_SUITE_P(
    Shipped, CheckLayouts,
    ::testing::Values(LayoutCase{CheckStyle::Top, "", 0, 0, 0, 0},
                      LayoutCase{CheckStyle::Top, kOffsets, 5 * kMm, -3 * kMm, 2 * kMm, 1.5 * kMm},
                      LayoutCase{CheckStyle::Middle, "", 0, 0, 0, 0},
                      LayoutCase{CheckStyle::Middle, kOffsets, 5 * kMm, -3 * kMm, 2 * kMm, 1.5 * kMm},
                      LayoutCase{CheckStyle::Bottom, "", 0, 0, 0, 0},
                      LayoutCase{CheckStyle::Bottom, kOffsets, 5 * kMm, -3 * kMm, 2 * kMm, 1.5 * kMm},
                      LayoutCase{CheckStyle::Three, "", 0, 0, 0, 0},
                      LayoutCase{CheckStyle::Three, kOffsets, 5 * kMm, -3 * kMm, 2 * kMm, 1.5 * kMm}));

// Words too long for their line are set smaller, whole: never cut, never wrapped onto a second
// line. The longest amount the words can say is the test.
TEST(CheckWords, TooLongForTheLineAreSetSmallerAndWhole) {
    CheckTexts t = ExampleTexts();
    t.words = "---- Ninety Seven Hundred Seventy Seven Thousand  Seven Hundred Seventy Seven Dollars and 77 Cents----";
    CheckLayout layout = DefaultCheckLayout(CheckStyle::Top);
    layout.settings.boxes["words"].width = 100 * kMm;
    TempDir dir;
    const auto pdf = MakePdf(dir, [&](PdfDocument& d) { DrawCheck(d, layout, 0, t); });
    const std::vector<PdfWord> words = ReadWords(pdf);
    const LayoutBox& b = layout.settings.boxes["words"];
    const std::string line = WordsInBox(words, b.x, b.y, b.width, b.height);
    EXPECT_EQ(line, Squeezed(t.words));
    for (const PdfWord& w : words) {
        if (w.text == "----" || w.text == "Cents----") {
            EXPECT_NEAR((w.yMin + w.yMax) / 2, b.y + b.height / 2, kMm);
        }
    }
}

// A layout file's faults are named with their line; mm and pt both place a box.
TEST(CheckLayoutText, FaultsAreNamedAndUnitsConvert) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"style = sideways\n", "style 'sideways' is none of top, middle, bottom, three"},
        {"date 10, 10, 10, 10\n", "line 1: no '=' in it"},
        {"\n# comment\ndat = 1, 2, 3, 4\n", "line 3: unknown item 'dat'"},
        {"date = 1, 2, x, 4\n", "line 1: '1, 2, x, 4' is not a list of numbers"},
        {"date = 1, 2, 3\n", "line 1: a box takes x, y, width, height"},
        {"date = 1, 2, 0, 4\n", "line 1: a box takes x, y, width, height"},
        {"offset = 1\n", "line 1: offset takes x, y"},
        {"units = inch\n", "line 1: units are mm or pt"},
        {"date.size = 200\n", "line 1: a size is one number of points, 4 to 72"},
        {"style = three\nstub.date = 1, 2, 3, 4\n", "line 2: unknown item 'stub.date'"},
        {"areas = 1, 2\n", "line 1: areas takes 3 numbers"},
    };
    for (const auto& c : cases) {
        CheckLayout layout;
        EXPECT_EQ(CheckLayoutFromText(c.text, layout), c.error) << c.text;
    }
    CheckLayout mm, pt;
    ASSERT_EQ(CheckLayoutFromText("units = mm\ndate = 25.4, 50.8, 12.7, 6.35\noffset = 25.4, 0\n", mm), "");
    ASSERT_EQ(CheckLayoutFromText("units = pt\ndate = 72, 144, 36, 18\noffset = 72, 0\n", pt), "");
    for (const CheckLayout* l : {&mm, &pt}) {
        const LayoutBox& b = l->settings.boxes.at("date");
        EXPECT_NEAR(b.x, 72, 1e-9);
        EXPECT_NEAR(b.y, 144, 1e-9);
        EXPECT_NEAR(b.width, 36, 1e-9);
        EXPECT_NEAR(b.height, 18, 1e-9);
        EXPECT_NEAR(l->settings.offsetX, 72, 1e-9);
    }
}

// The shipped layout files read back as the layouts they describe, and the demo data holds them.
TEST(CheckLayoutText, ShippedFilesAreTheBuiltInLayouts) {
    for (CheckStyle style : {CheckStyle::Top, CheckStyle::Middle, CheckStyle::Bottom, CheckStyle::Three}) {
        CheckLayout read;
        ASSERT_EQ(CheckLayoutFromText(CheckLayoutText(style), read), "");
        const CheckLayout built = DefaultCheckLayout(style);
        EXPECT_EQ(read.style, style);
        for (const auto& [name, box] : built.settings.boxes) {
            const LayoutBox& r = read.settings.boxes.at(name);
            EXPECT_NEAR(r.x, box.x, 0.1) << name;
            EXPECT_NEAR(r.y, box.y, 0.1) << name;
            EXPECT_NEAR(r.width, box.width, 0.1) << name;
            EXPECT_NEAR(r.size, box.size, 1e-9) << name;
        }
        const std::string file = "layouts/check-" + std::string(CheckStyleName(style)) + ".layout";
        EXPECT_EQ(ReadDemoFile(file), CheckLayoutText(style)) << file;
    }
    EXPECT_EQ(ReadDemoFile("layouts/check.layout"), CheckLayoutInUseText());
}

// The alignment page: the grid and every item's box with its name, where the layout puts it.
TEST(AlignmentPage, NamesEveryItemInItsBox) {
    CheckLayout layout;
    ASSERT_EQ(CheckLayoutFromText("style = middle\noffset = 3, 4\n", layout), "");
    TempDir dir;
    const auto pdf = MakePdf(dir, [&](PdfDocument& d) { DrawAlignmentPage(d, layout); });
    const std::vector<PdfWord> words = ReadWords(pdf);
    auto named = [&](std::string_view name, double top) {
        const LayoutBox& b = layout.settings.boxes.at(std::string(name));
        return WordsInBox(words, b.x + 3 * kMm, top + b.y + 4 * kMm, b.width, b.height).find(std::string(name)) !=
               std::string::npos;
    };
    for (std::string_view name : kCheckItems) EXPECT_TRUE(named(name, layout.settings.areas[0])) << name;
    for (std::string_view name : kStubItems) {
        EXPECT_TRUE(named(name, layout.settings.areas[1])) << name;
        EXPECT_TRUE(named(name, layout.settings.areas[2])) << name;
    }
    EXPECT_NE(PageWords(words, 1).find("Check layout 'middle', page offset 3.0 mm right, 4.0 mm down"), std::string::npos);
}

}  // namespace
}  // namespace tallybook::test
