#pragma once
// The PDF print job a screen has open: what it is, and what it has made so far. A report's lines
// wait in the printer's job spool (platform/printer.h) until the job ends; forms drawn page by
// page (the 1099 copies) go straight into the job's document.

#include <memory>
#include <optional>
#include <string>

#include "pdf/pdf_document.h"
#include "pdf/pdf_output.h"
#include "pdf/report_pdf.h"

namespace tallybook {

struct PrintJobState {
    bool open = false;
    std::string kind;    // the end of the file's name: "scan", "check", "1099"
    std::string title;   // the report's title in its header
    std::string period;  // the records or period it lists
    std::optional<ClassChart> chart;  // the class report's picture
    // A job drawn page by page: its temporary file and its document, once begun.
    std::unique_ptr<PdfJobFile> file;
    std::unique_ptr<PdfDocument> document;
    // Said on the screen with where the job went (the place of a check on a sheet of three).
    std::string remark;
};

}  // namespace tallybook
