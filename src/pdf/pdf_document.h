#pragma once
// One PDF document, made with cairo or, for a report, by the program's own writer (see
// OpenReportDocument), written to a file descriptor as its pages are finished: a page's drawing
// is handed on when the next page begins, so a document of any length is never held whole. Text is set in DejaVu Sans Mono (the printouts' columns) and DejaVu Sans (titles
// and labels), found through fontconfig and embedded in the document.
//
// Coordinates are PDF points (1/72 inch) from the top left corner of a US letter page.

#include <array>
#include <memory>
#include <string_view>

namespace tallybook {

inline constexpr double kLetterWidth = 612.0;   // 8.5 inches
inline constexpr double kLetterHeight = 792.0;  // 11 inches
inline constexpr double kPointsPerMm = 72.0 / 25.4;

enum class Face { Mono, MonoBold, Sans, SansBold };

struct PdfDocumentState;  // cairo's surface and context, the glyph tables of the monospaced face

struct PdfDocument {
    std::unique_ptr<PdfDocumentState> state;
    PdfDocument();
    ~PdfDocument();
    PdfDocument(PdfDocument&&) noexcept;
    PdfDocument& operator=(PdfDocument&&) noexcept;
};

// Starts a document of US letter pages written to `fd` (which the caller keeps open and closes),
// its first page begun.
PdfDocument OpenPdfDocument(int fd);
// Starts a report's document: lines of text, rules and bars, written by the program's own PDF
// writer (pdf_writer.h) instead of cairo. A scan listing of 100,000 records holds millions of
// characters, and cairo's work for each glyph (recording, glyph lookup, its own operators) made
// such a listing thirty times slower than the text printout; the writer shows a line's bytes as
// they are. Checks, the 1099 forms and the alignment page stay with cairo, which draws their
// boxes, grids and scaled texts. Falls back to cairo when the DejaVu faces are not TrueType files
// fontconfig can find.
PdfDocument OpenReportDocument(int fd);
// Ends the page drawn so far and begins the next.
void NextPage(PdfDocument& d);
// Ends the last page and writes the rest of the document (the fonts, the page index). Throws a
// ProgramError (DISK FULL, DEVICE I/O ERROR) when cairo failed or the file took not every byte.
void FinishPdfDocument(PdfDocument& d);

// UTF-8 text with its baseline's left end at (x, y).
void DrawText(PdfDocument& d, Face face, double size, double x, double y, std::string_view utf8);
// The width of UTF-8 text in a face and size.
double TextWidth(PdfDocument& d, Face face, double size, std::string_view utf8);
// A line of code page 437 bytes in the monospaced face, one character per column of `advance`
// points from x (blanks take their column and draw nothing): the printouts' columns stay the
// columns of the text printout.
void DrawColumns(PdfDocument& d, double size, double x, double y, std::string_view cp437);
// The width of one column of the monospaced face at `size`.
double ColumnWidth(PdfDocument& d, double size);

void StrokeRectangle(PdfDocument& d, double x, double y, double width, double height, double lineWidth);
void FillRectangle(PdfDocument& d, double x, double y, double width, double height, double grey);
void DrawLine(PdfDocument& d, double x1, double y1, double x2, double y2, double lineWidth, double grey);

}  // namespace tallybook
