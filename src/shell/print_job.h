#pragma once
// Print jobs: with --printer-format pdf, what one screen prints before it goes back to its menu
// (one check, one listing, one report, the 1099 forms of one visit) is one PDF. The screens feed
// the printer channel as they always do; a job keeps the lines and lays them out when it ends.
// With text printouts (the default) a job is nothing: the lines go to the printer as they are.

#include <string>
#include <string_view>

#include "business/business_files.h"
#include "shell/program.h"

namespace tallybook {

bool PrintingPdf(const Program& p);

// Opens a job of `kind` (the end of the PDF's name) with its report title, unless one of that
// kind is open already; a job of another kind still open is ended first. Nothing for text
// printouts.
void BeginPrintJob(Program& p, std::string_view kind, std::string_view title);
// The records or the period the open job lists, for its page header.
void SetPrintJobPeriod(Program& p, std::string period);
// The class report's picture, drawn on a page after its lines.
void SetPrintJobChart(Program& p, ClassChart chart);
// Ends the open job: its document is made and handed on (a new file in DATA/printouts, or the
// print command) and the last row of the screen says where, at the next key wait. Lines printed
// with no job open (there should be none) make a job of their own. Nothing for text printouts.
void EndPrintJob(Program& p);
// Drops the open job after a failure: its spool and temporary file go, nothing is handed on.
void AbandonPrintJob(Program& p);

// The document of a job drawn page by page (forms), begun on its first call; each later call
// begins a new page.
PdfDocument& PrintJobPage(Program& p);

// The company's lines for a PDF printout's header or a check's payer, read from the `company`
// file without closing the files a screen holds open; a folder without a readable one gives
// empty lines, so a report is never refused for its header.
CompanyLines CompanyForPrintout(const Program& p);

// Where PDF printouts go: the printouts folder of the data directory, or the print command.
PdfDestination PrintJobDestination(const Program& p);
// The day the program runs, as the page headers write it ("Dec 29, 2023").
std::string PrintedDate(const Program& p);

}  // namespace tallybook
