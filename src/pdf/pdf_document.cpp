#include "pdf/pdf_document.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cerrno>
#include <string>
#include <vector>

#include "pdf/pdf_writer.h"
#include "platform/code_page_437.h"
#include "platform/program_error.h"
#include "platform/file_toolkit.h"
#include "platform/system_calls.h"

namespace tallybook {

namespace {

constexpr const char* kMonoFamily = "DejaVu Sans Mono";
constexpr const char* kSansFamily = "DejaVu Sans";

}  // namespace

struct PdfDocumentState {
    // The program's own writer, for a report; when set, cairo is not used at all.
    PdfWriterPtr writer;
    int fd = -1;
    int writeErrno = 0;  // the errno of the first write the file refused; 0 while all went
    // cairo hands the document on in many small pieces (an object's header, a number): they are
    // gathered here and written a block at a time.
    std::string output;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    // The glyph of each code page 437 byte in the monospaced face, looked up once: the pages of a
    // long listing are drawn by glyph index, without turning every line into UTF-8 and back.
    bool glyphsKnown = false;
    std::array<unsigned long, 256> monoGlyph{};
    std::array<bool, 256> monoDrawn{};  // false for the blank and the bytes that draw nothing
    // The width of a column of the monospaced face at the size last asked for.
    double advanceSize = -1;
    double advance = 0;
    // The columns drawn since the last other drawing, all of one size: shown by cairo in one
    // call (each call costs far more than its glyphs), before anything else is drawn and at the
    // page's end. At most a page of them is held.
    std::vector<cairo_glyph_t> columns;
    double columnsSize = 0;

    ~PdfDocumentState() {
        if (cr != nullptr) cairo_destroy(cr);
        if (surface != nullptr) cairo_surface_destroy(surface);
    }
};

namespace {

constexpr std::size_t kOutputBlock = 1 << 16;
constexpr std::size_t kMostColumnsHeld = 1 << 14;

// Writes the gathered bytes to the file; false (and writeErrno set) when the file refused them.
bool WriteOutput(PdfDocumentState& s) {
    if (s.writeErrno != 0) return false;
    const bool written = WriteAllBytes(s.fd, s.output);
    s.output.clear();
    if (!written) {
        s.writeErrno = errno != 0 ? errno : EIO;
        return false;
    }
    return true;
}

cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
    auto* s = static_cast<PdfDocumentState*>(closure);
    if (s->writeErrno != 0) return CAIRO_STATUS_WRITE_ERROR;
    s->output.append(reinterpret_cast<const char*>(data), length);
    if (s->output.size() >= kOutputBlock && !WriteOutput(*s)) return CAIRO_STATUS_WRITE_ERROR;
    return CAIRO_STATUS_SUCCESS;
}

void SelectFace(cairo_t* cr, Face face, double size) {
    const bool mono = face == Face::Mono || face == Face::MonoBold;
    const bool bold = face == Face::MonoBold || face == Face::SansBold;
    cairo_select_font_face(cr, mono ? kMonoFamily : kSansFamily, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

// Fails the document's making: a refused write is the disk's error, anything else the device's.
[[noreturn]] void Fail(const PdfDocumentState& s) {
    if (s.writeErrno == ENOSPC) throw ProgramError{errc::DiskFull};
    throw ProgramError{errc::DeviceIoError};
}

void CheckStatus(const PdfDocumentState& s) {
    if (s.writeErrno != 0 || cairo_status(s.cr) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_status(s.surface) != CAIRO_STATUS_SUCCESS) {
        Fail(s);
    }
}

// Shows the columns gathered so far.
void ShowColumns(PdfDocumentState& s) {
    if (s.columns.empty()) return;
    SelectFace(s.cr, Face::Mono, s.columnsSize);
    cairo_set_source_rgb(s.cr, 0, 0, 0);
    cairo_show_glyphs(s.cr, s.columns.data(), static_cast<int>(s.columns.size()));
    s.columns.clear();
}

// The monospaced glyph of every byte, at a size of 1 (glyph indices do not depend on the size).
void LearnGlyphs(PdfDocumentState& s) {
    if (s.glyphsKnown) return;
    cairo_save(s.cr);
    SelectFace(s.cr, Face::Mono, 10.0);
    cairo_scaled_font_t* font = cairo_get_scaled_font(s.cr);
    for (int b = 0; b < 256; ++b) {
        const std::string utf8 = Cp437ToUtf8(std::string(1, static_cast<char>(b)));
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        s.monoDrawn[static_cast<std::size_t>(b)] = false;
        if (b == ' ' || b == 0 || b == 255) continue;  // blanks, the NUL byte, the no-break space
        if (cairo_scaled_font_text_to_glyphs(font, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &glyphs,
                                             &count, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
            count == 1) {
            s.monoGlyph[static_cast<std::size_t>(b)] = glyphs[0].index;
            s.monoDrawn[static_cast<std::size_t>(b)] = true;
        }
        cairo_glyph_free(glyphs);
    }
    cairo_restore(s.cr);
    s.glyphsKnown = true;
}

}  // namespace

PdfDocument::PdfDocument() = default;
PdfDocument::~PdfDocument() = default;
PdfDocument::PdfDocument(PdfDocument&&) noexcept = default;
PdfDocument& PdfDocument::operator=(PdfDocument&&) noexcept = default;

PdfDocument OpenPdfDocument(int fd) {
    PdfDocument d;
    d.state = std::make_unique<PdfDocumentState>();
    PdfDocumentState& s = *d.state;
    s.fd = fd;
    s.surface = cairo_pdf_surface_create_for_stream(WriteToFile, &s, kLetterWidth, kLetterHeight);
    s.cr = cairo_create(s.surface);
    cairo_pdf_surface_set_metadata(s.surface, CAIRO_PDF_METADATA_CREATOR, "tallybook");
    CheckStatus(s);
    return d;
}

PdfDocument OpenReportDocument(int fd) {
    PdfWriterPtr writer = OpenPdfWriter(fd);
    if (!writer) return OpenPdfDocument(fd);
    PdfDocument d;
    d.state = std::make_unique<PdfDocumentState>();
    d.state->writer = std::move(writer);
    return d;
}

void NextPage(PdfDocument& d) {
    if (d.state->writer) return WriterNextPage(*d.state->writer);
    ShowColumns(*d.state);
    cairo_show_page(d.state->cr);
    CheckStatus(*d.state);
}

void FinishPdfDocument(PdfDocument& d) {
    if (d.state->writer) return FinishPdfWriter(*d.state->writer);
    PdfDocumentState& s = *d.state;
    ShowColumns(s);
    cairo_destroy(s.cr);
    s.cr = nullptr;
    cairo_surface_finish(s.surface);
    const cairo_status_t status = cairo_surface_status(s.surface);
    cairo_surface_destroy(s.surface);
    s.surface = nullptr;
    if (status == CAIRO_STATUS_SUCCESS) WriteOutput(s);
    if (s.writeErrno != 0 || status != CAIRO_STATUS_SUCCESS) Fail(s);
}

void DrawText(PdfDocument& d, Face face, double size, double x, double y, std::string_view utf8) {
    if (d.state->writer) return WriterDrawText(*d.state->writer, face, size, x, y, utf8);
    if (utf8.empty()) return;
    ShowColumns(*d.state);
    cairo_t* cr = d.state->cr;
    SelectFace(cr, face, size);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, x, y);
    const std::string text(utf8);
    cairo_show_text(cr, text.c_str());
}

double TextWidth(PdfDocument& d, Face face, double size, std::string_view utf8) {
    if (d.state->writer) return WriterTextWidth(*d.state->writer, face, size, utf8);
    cairo_t* cr = d.state->cr;
    SelectFace(cr, face, size);
    const std::string text(utf8);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents.x_advance;
}

double ColumnWidth(PdfDocument& d, double size) {
    if (d.state->writer) return WriterColumnWidth(*d.state->writer, size);
    PdfDocumentState& s = *d.state;
    if (size != s.advanceSize) {
        s.advance = TextWidth(d, Face::Mono, size, "M");
        s.advanceSize = size;
    }
    return s.advance;
}

void DrawColumns(PdfDocument& d, double size, double x, double y, std::string_view cp437) {
    if (d.state->writer) return WriterDrawColumns(*d.state->writer, size, x, y, cp437);
    PdfDocumentState& s = *d.state;
    LearnGlyphs(s);
    const double advance = ColumnWidth(d, size);
    if (!s.columns.empty() && (size != s.columnsSize || s.columns.size() + cp437.size() > kMostColumnsHeld)) {
        ShowColumns(s);
    }
    s.columnsSize = size;
    for (std::size_t i = 0; i < cp437.size(); ++i) {
        const auto b = static_cast<unsigned char>(cp437[i]);
        if (!s.monoDrawn[b]) continue;
        s.columns.push_back(cairo_glyph_t{s.monoGlyph[b], x + static_cast<double>(i) * advance, y});
    }
}

void StrokeRectangle(PdfDocument& d, double x, double y, double width, double height, double lineWidth) {
    if (d.state->writer) return WriterStrokeRectangle(*d.state->writer, x, y, width, height, lineWidth);
    ShowColumns(*d.state);
    cairo_t* cr = d.state->cr;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, lineWidth);
    cairo_rectangle(cr, x, y, width, height);
    cairo_stroke(cr);
}

void FillRectangle(PdfDocument& d, double x, double y, double width, double height, double grey) {
    if (d.state->writer) return WriterFillRectangle(*d.state->writer, x, y, width, height, grey);
    ShowColumns(*d.state);
    cairo_t* cr = d.state->cr;
    cairo_set_source_rgb(cr, grey, grey, grey);
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
}

void DrawLine(PdfDocument& d, double x1, double y1, double x2, double y2, double lineWidth, double grey) {
    if (d.state->writer) return WriterDrawLine(*d.state->writer, x1, y1, x2, y2, lineWidth, grey);
    ShowColumns(*d.state);
    cairo_t* cr = d.state->cr;
    cairo_set_source_rgb(cr, grey, grey, grey);
    cairo_set_line_width(cr, lineWidth);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_stroke(cr);
}

}  // namespace tallybook
