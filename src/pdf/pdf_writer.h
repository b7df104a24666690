#pragma once
// A PDF document written by the program itself, for the reports: lines of text in the two DejaVu
// faces, rules and filled bars, nothing else. Each page goes to the file descriptor when the next
// one begins; what is kept meanwhile is a number per object and per page.
//
// Every character is one byte of code page 437: each face is embedded as a Type 0 font whose
// codes 0-255 stand for the glyphs of the code page's characters (a glyph map made from the
// font's own character map), with a map back to Unicode so the text can be copied and searched.
// A printout's line is then shown by one operator with its bytes as they are.
//
// Coordinates are points from the top left corner of a US letter page, as in pdf_document.h.

#include <memory>
#include <string_view>

#include "pdf/pdf_document.h"

namespace tallybook {

struct PdfWriter;

struct PdfWriterDeleter {
    void operator()(PdfWriter* w) const;
};
using PdfWriterPtr = std::unique_ptr<PdfWriter, PdfWriterDeleter>;

// A document written to `fd`, its first page begun; nothing (and nothing written) when the fonts
// cannot be found through fontconfig or are not TrueType files.
PdfWriterPtr OpenPdfWriter(int fd);
void WriterNextPage(PdfWriter& w);
// Ends the last page and writes the fonts and the page index. Throws a ProgramError (DISK FULL,
// DEVICE I/O ERROR) when the file took not every byte.
void FinishPdfWriter(PdfWriter& w);

void WriterDrawText(PdfWriter& w, Face face, double size, double x, double y, std::string_view utf8);
double WriterTextWidth(PdfWriter& w, Face face, double size, std::string_view utf8);
void WriterDrawColumns(PdfWriter& w, double size, double x, double y, std::string_view cp437);
double WriterColumnWidth(PdfWriter& w, double size);
void WriterStrokeRectangle(PdfWriter& w, double x, double y, double width, double height, double lineWidth);
void WriterFillRectangle(PdfWriter& w, double x, double y, double width, double height, double grey);
void WriterDrawLine(PdfWriter& w, double x1, double y1, double x2, double y2, double lineWidth, double grey);

}  // namespace tallybook
