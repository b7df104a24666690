#include "pdf/report_pdf.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <string_view>

#include "platform/code_page_437.h"
#include "platform/program_error.h"
#include "platform/system_calls.h"

namespace tallybook {

namespace {

constexpr double kLeft = 54.0;           // 3/4 inch
constexpr double kRight = kLetterWidth - 54.0;
constexpr double kBodySize = 9.5;        // 80 columns of DejaVu Sans Mono fill 458 points
constexpr double kLineHeight = 12.0;
constexpr double kHeaderTop = 48.0;
constexpr double kBodyTop = 120.0;       // the first line's baseline
constexpr std::size_t kReadSize = 1 << 16;

// Reads the spool from its start and hands it to `take` a block at a time; a failed read is the
// disk's error.
template <typename Take>
void ForEachBlock(int spoolFd, Take take) {
    std::string block(kReadSize, '\0');
    for (off_t offset = 0;;) {
        const ssize_t got = systemCalls.pread(spoolFd, block.data(), block.size(), offset);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw ProgramError{DiskErrorCode(errno)};
        }
        if (got == 0) return;
        offset += got;
        take(std::string_view(block.data(), static_cast<std::size_t>(got)));
    }
}

// Reads the spool from its start, a block at a time, and hands each line (without its line end)
// to `take`.
template <typename Take>
void ForEachLine(int spoolFd, Take take) {
    std::string line;
    ForEachBlock(spoolFd, [&](std::string_view rest) {
        for (;;) {
            const std::size_t end = rest.find('\n');
            if (end == std::string_view::npos) {
                line.append(rest);
                break;
            }
            // A line whole in the block is handed on where it lies; one begun in the block
            // before is put together first.
            std::string_view whole = rest.substr(0, end);
            if (!line.empty()) {
                line.append(whole);
                whole = line;
            }
            if (!whole.empty() && whole.back() == '\r') whole.remove_suffix(1);
            take(whole);
            line.clear();
            rest.remove_prefix(end + 1);
        }
    });
    if (!line.empty()) take(std::string_view(line));
}

// The header's texts as UTF-8, made once for all the pages of a report.
struct HeaderTexts {
    std::string business, date, title, period;
    double dateLeft = 0;
};

HeaderTexts PrepareHeader(PdfDocument& d, const ReportHeader& h) {
    HeaderTexts t{Cp437ToUtf8(h.business), Cp437ToUtf8(h.date), Cp437ToUtf8(h.title), Cp437ToUtf8(h.period)};
    t.dateLeft = kRight - TextWidth(d, Face::Sans, 9, t.date);
    return t;
}

void DrawHeader(PdfDocument& d, const HeaderTexts& h, int page, int pages) {
    DrawText(d, Face::SansBold, 13, kLeft, kHeaderTop, h.business);
    DrawText(d, Face::Sans, 9, h.dateLeft, kHeaderTop, h.date);
    DrawText(d, Face::SansBold, 11, kLeft, kHeaderTop + 18, h.title);
    const std::string pageText = "Page " + std::to_string(page) + " of " + std::to_string(pages);
    DrawText(d, Face::Sans, 9, kRight - TextWidth(d, Face::Sans, 9, pageText), kHeaderTop + 18, pageText);
    DrawText(d, Face::Sans, 9, kLeft, kHeaderTop + 33, h.period);
    DrawLine(d, kLeft, kHeaderTop + 42, kRight, kHeaderTop + 42, 0.75, 0);
}

double Magnitude(const ChartBar& b) { return std::fabs(b.value); }

void SortLargestFirst(std::vector<ChartBar>& bars) {
    std::stable_sort(bars.begin(), bars.end(),
                     [](const ChartBar& a, const ChartBar& b) { return Magnitude(a) > Magnitude(b); });
}

// One group of bars under its heading, from y; returns the y below it. Each bar's length is its
// share of `largest`; the class's name stands left of it and its figure right of it.
double DrawBars(PdfDocument& d, std::string_view heading, const std::vector<ChartBar>& bars, double largest,
                double y, double grey) {
    constexpr double kLabelWidth = 150;
    constexpr double kBarLeft = kLeft + kLabelWidth;
    constexpr double kBarRoom = kRight - kBarLeft - 80;
    constexpr double kBarHeight = 10;
    DrawText(d, Face::SansBold, 10, kLeft, y, std::string(heading));
    y += 8;
    for (const ChartBar& b : bars) {
        const double length = largest > 0 ? kBarRoom * Magnitude(b) / largest : 0;
        DrawText(d, Face::Sans, 8.5, kLeft, y + 8.5, Cp437ToUtf8(b.label));
        FillRectangle(d, kBarLeft, y, std::max(length, 0.5), kBarHeight, grey);
        const std::size_t digits = std::min(b.figure.find_first_not_of(' '), b.figure.size());
        DrawColumns(d, 8.5, kBarLeft + length + 4, y + 8.5, std::string_view(b.figure).substr(digits));
        y += kBarHeight + 4;
    }
    return y + 14;
}

void DrawChart(PdfDocument& d, const ClassChart& chart) {
    std::vector<ChartBar> revenue = chart.revenue;
    std::vector<ChartBar> expense = chart.expense;
    SortLargestFirst(revenue);
    SortLargestFirst(expense);
    double largest = Magnitude(chart.profit);
    for (const ChartBar& b : revenue) largest = std::max(largest, Magnitude(b));
    for (const ChartBar& b : expense) largest = std::max(largest, Magnitude(b));
    double y = kBodyTop;
    y = DrawBars(d, "Revenue classes", revenue, largest, y, 0.35);
    y = DrawBars(d, "Expense classes", expense, largest, y, 0.65);
    DrawBars(d, chart.profit.value < 0 ? "Loss" : "Profit", {chart.profit}, largest, y, 0.0);
}

}  // namespace

long CountSpoolLines(int spoolFd) {
    long lines = 0;
    bool partLine = false;  // bytes after the last line end so far
    ForEachBlock(spoolFd, [&](std::string_view block) {
        const char* at = block.data();
        const char* const end = at + block.size();
#if defined(__SSE2__)
        // Sixteen bytes at a time where the processor can.
        const __m128i lineEnd = _mm_set1_epi8('\n');
        for (; end - at >= 16; at += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            lines += __builtin_popcount(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lineEnd))));
        }
#endif
        lines += std::count(at, end, '\n');
        partLine = block.back() != '\n';
    });
    return lines + (partLine ? 1 : 0);
}

int DrawReport(PdfDocument& d, int spoolFd, const ReportHeader& header, const ClassChart* chart) {
    const long lines = CountSpoolLines(spoolFd);
    const long linePages = std::max(1L, (lines + kReportLinesPerPage - 1) / kReportLinesPerPage);
    const int pages = static_cast<int>(linePages) + (chart != nullptr ? 1 : 0);
    int page = 1;
    int onPage = 0;
    const HeaderTexts texts = PrepareHeader(d, header);
    DrawHeader(d, texts, page, pages);
    ForEachLine(spoolFd, [&](std::string_view line) {
        if (onPage == kReportLinesPerPage) {
            NextPage(d);
            DrawHeader(d, texts, ++page, pages);
            onPage = 0;
        }
        DrawColumns(d, kBodySize, kLeft, kBodyTop + kLineHeight * onPage, line);
        ++onPage;
    });
    if (chart != nullptr) {
        NextPage(d);
        DrawHeader(d, texts, ++page, pages);
        DrawChart(d, *chart);
    }
    return pages;
}

}  // namespace tallybook
