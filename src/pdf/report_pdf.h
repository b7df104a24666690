#pragma once
// A report a person files, as PDF pages: the printout's own lines in their columns, under a
// header on every page (the business, the report's title, the records or period it lists, the
// date, "Page N of M"). The lines come from the spool file the printer channel filled during the
// job, read twice: once to count the pages, once to draw them, a page at a time.

#include <string>
#include <vector>

#include "pdf/pdf_document.h"

namespace tallybook {

// All texts in code page 437, as the program holds them.
struct ReportHeader {
    std::string business;  // the company's name
    std::string title;     // "Transaction Listing"
    std::string period;    // "Records 1 to 240, all records"
    std::string date;      // the day the report was printed
};

// One bar of the class report's chart: the class's name, its total and the total's text as the
// printout shows it.
struct ChartBar {
    std::string label;
    double value = 0;
    std::string figure;
};

// The class report's picture: the revenue and expense classes (each largest first) and the
// profit or loss.
struct ClassChart {
    std::vector<ChartBar> revenue;
    std::vector<ChartBar> expense;
    ChartBar profit;
};

// Lines per page below the header.
inline constexpr int kReportLinesPerPage = 54;

// The number of lines the spool holds (a last line without its line end counts).
long CountSpoolLines(int spoolFd);

// Draws the report from the spool's lines into `d` (a new document, its first page begun), the
// chart on a page of its own after the lines when there is one. Returns the number of pages.
int DrawReport(PdfDocument& d, int spoolFd, const ReportHeader& header, const ClassChart* chart);

}  // namespace tallybook
