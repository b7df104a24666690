// The reports' own PDF writer, read back with poppler: every code page character as itself in
// its column, texts of the other faces, pages, fonts embedded, and a file poppler reads without
// a complaint.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "pdf/pdf_document.h"
#include "pdf/pdf_reading.h"
#include "pdf/report_pdf.h"
#include "platform/code_page_437.h"
#include "platform/unique_fd.h"
#include "support/harness.h"

namespace tallybook::test {
namespace {

TEST(ReportDocument, EveryCodePageCharacterStandsAsItselfInItsColumn) {
    TempDir dir;
    const std::filesystem::path pdf = dir.path / "report.pdf";
    constexpr double kSize = 9.5;
    constexpr double kLeft = 54;
    double advance = 0;
    {
        UniqueFd fd(::open(pdf.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
        ASSERT_TRUE(fd.valid());
        PdfDocument d = OpenReportDocument(fd.get());
        advance = ColumnWidth(d, kSize);
        // Sixteen lines of sixteen bytes, each byte in every other column; the string's own
        // delimiters and the control bytes among them.
        for (int row = 0; row < 16; ++row) {
            std::string line;
            for (int column = 0; column < 16; ++column) {
                line += static_cast<char>(row * 16 + column);
                line += ' ';
            }
            DrawColumns(d, kSize, kLeft, 100 + 12 * row, line);
        }
        // Texts of the other faces come as UTF-8: the code page's characters, a picture among them.
        DrawText(d, Face::SansBold, 13, kLeft, 400, "Caf\u00e9 \u263a \u2500 \u03c0");
        FillRectangle(d, kLeft, 420, 100, 10, 0.5);
        DrawText(d, Face::Sans, 9, kLeft, 450, "(after) \\ the bar");
        NextPage(d);
        DrawText(d, Face::Sans, 9, kLeft, 60, "Page 2 of 2");
        // The delimiters and a letter of the upper half at every place of the eight- and sixteen-byte
        // words the bytes are looked at in.
        for (int lead = 0; lead < 18; ++lead) {
            DrawColumns(d, kSize, kLeft, 100 + 12 * lead, std::string(static_cast<std::size_t>(lead), 'x') + "(\\)\x82 end");
        }
        FinishPdfDocument(d);
    }
    EXPECT_EQ(PopplerComplaints(pdf), "");
    EXPECT_EQ(PageCount(pdf), 2);
    EXPECT_EQ(PdfInfo(pdf, "Page size"), "612 x 792 pts (letter)");
    const std::vector<PdfFont> fonts = ReadFonts(pdf);
    EXPECT_EQ(fonts.size(), 3u);  // the monospaced face, DejaVu Sans and its bold
    for (const PdfFont& f : fonts) EXPECT_TRUE(f.embedded) << f.name;

    const std::vector<PdfWord> words = ReadWords(pdf);
    ASSERT_NEAR(advance, kSize * 1233 / 2048, 0.01);  // DejaVu Sans Mono's advance
    for (int byte = 1; byte < 255; ++byte) {
        if (byte == ' ') continue;
        const std::string expected = Cp437ToUtf8(std::string(1, static_cast<char>(byte)));
        const int row = byte / 16;
        const int column = byte % 16;
        const double x = kLeft + 2 * column * advance;
        const double baseline = 100 + 12 * row;
        bool found = false;
        for (const PdfWord& w : words) {
            if (w.page == 1 && w.text == expected && std::abs(w.xMin - x) < 0.5 && w.yMin < baseline && w.yMax > baseline - 4) {
                found = true;
            }
        }
        EXPECT_TRUE(found) << "byte " << byte << " (" << expected << ")";
    }
    // Each character is drawn, not only named: page 1 drawn at a point a pixel has ink in each
    // byte's cell.
    const std::string root = (dir.path / "page").string();
    CommandOutput("pdftoppm -gray -r 72 -singlefile -f 1 -l 1 " + Quoted(pdf) + " '" + root + "'");
    std::ifstream in(root + ".pgm", std::ios::binary);
    std::string magic;
    int width = 0, height = 0, top = 0;
    in >> magic >> width >> height >> top;
    in.get();
    std::string pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), '\0');
    in.read(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    ASSERT_EQ(magic, "P5");
    ASSERT_EQ(width, 612);
    ASSERT_TRUE(in.good());
    for (int byte = 1; byte < 255; ++byte) {
        if (byte == ' ') continue;
        const int left = static_cast<int>(kLeft + 2 * (byte % 16) * advance);
        const int baseline = 100 + 12 * (byte / 16);
        int darkest = 255;
        for (int y = baseline - 9; y <= baseline + 4; ++y) {
            for (int x = left; x <= left + static_cast<int>(advance); ++x) {
                darkest = std::min(darkest, static_cast<int>(static_cast<unsigned char>(pixels[static_cast<std::size_t>(y * width + x)])));
            }
        }
        EXPECT_LT(darkest, 200) << "byte " << byte << " drew nothing";
    }
    EXPECT_NE(PageWords(words, 1).find("Café ☺ ─ π"), std::string::npos) << PageWords(words, 1);
    EXPECT_NE(PageWords(words, 1).find("(after) \\ the bar"), std::string::npos) << PageWords(words, 1);
    std::string page2 = "Page 2 of 2";
    for (int lead = 0; lead < 18; ++lead) page2 += " " + std::string(static_cast<std::size_t>(lead), 'x') + "(\\)é end";
    EXPECT_EQ(PageWords(words, 2), page2);
}

// The lines of a spool, a last one without its line end included, across the reads' blocks.
TEST(ReportDocument, SpoolLinesAreCountedAcrossBlocks) {
    const std::string block(65535, 'a');
    const struct {
        std::string spool;
        long lines;
    } cases[] = {{"", 0}, {"a\r\n", 1}, {"a\nb", 2}, {"\n\n", 2}, {block + "\n", 1}, {block + "\nb", 2},
                 {block + "ab\n", 1}, {block + block + "\n\n", 2}};
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spool.size());
        const std::string path = dir.file("spool");
        std::filesystem::remove(path);
        UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
        ASSERT_EQ(::write(fd.get(), c.spool.data(), c.spool.size()), static_cast<ssize_t>(c.spool.size()));
        EXPECT_EQ(CountSpoolLines(fd.get()), c.lines);
    }
}

}  // namespace
}  // namespace tallybook::test
