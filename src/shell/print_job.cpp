#include "shell/print_job.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>

#include "platform/program_error.h"
#include "platform/system_calls.h"
#include "shell/tables.h"

namespace tallybook {

namespace {

// The spool of a job's lines: an unnamed file in the printouts folder (it goes with its
// descriptor, whatever way the job ends).
UniqueFd OpenSpool(const PdfDestination& to) {
    PdfJobFile file = CreatePdfJobFile(to);
    systemCalls.unlink(file.tempPath.c_str());
    file.tempPath.clear();
    return std::move(file.fd);
}

// The text of the screen's last row: where the job went, relative to the data directory when it
// is a file there.
std::string Notice(const Program& p, const std::string& where) {
    std::string shown = where;
    if (!where.starts_with("|")) {
        const auto relative = std::filesystem::path(where).lexically_relative(p.platform.drives.a);
        if (!relative.empty() && !relative.string().starts_with("..")) shown = relative.string();
    }
    std::string text = " PDF printout: " + shown;
    if (!p.printJob.remark.empty()) text += "  " + p.printJob.remark;
    return text;
}

void ClearJob(Program& p) {
    p.printJob = PrintJobState{};
    p.platform.printer.jobSpool.reset();
}

}  // namespace

CompanyLines CompanyForPrintout(const Program& p) {
    try {
        return ReadCompanyFile(p.platform.drives);
    } catch (const ProgramError&) {
        return p.tables.companyInfo;
    }
}

bool PrintingPdf(const Program& p) { return p.platform.printer.format == PrinterFormat::Pdf; }

PdfDestination PrintJobDestination(const Program& p) {
    PdfDestination to;
    to.folder = (std::filesystem::path(p.platform.drives.a) / "printouts").string();
    if (p.platform.printer.sink == PrinterSink::Pipe) {
        // A document for a print command is made in the system's temporary folder: it needs no
        // printouts folder, and a read-only data folder can still print.
        to.command = p.platform.printer.target;
        std::error_code none;
        const std::filesystem::path temp = std::filesystem::temp_directory_path(none);
        to.folder = none ? std::string("/tmp") : temp.string();
    }
    to.messages = p.platform.printer.commandMessages;
    return to;
}

std::string PrintedDate(const Program& p) {
    return MonthName(p.tables, p.today.todayMonth) + " " + std::to_string(p.today.todayDay) + ", " +
           std::to_string(p.today.todayYear);
}

void BeginPrintJob(Program& p, std::string_view kind, std::string_view title) {
    if (!PrintingPdf(p)) return;
    if (p.printJob.open && p.printJob.kind == kind) return;
    if (p.printJob.open) EndPrintJob(p);
    Printer& printer = p.platform.printer;
    printer.jobSpool = OpenSpool(PrintJobDestination(p));
    // A job begins on a line of its own, as a new sheet does.
    printer.column = 1;
    p.printJob.open = true;
    p.printJob.kind = std::string(kind);
    p.printJob.title = std::string(title);
}

void SetPrintJobPeriod(Program& p, std::string period) {
    if (p.printJob.open) p.printJob.period = std::move(period);
}

void SetPrintJobChart(Program& p, ClassChart chart) {
    if (p.printJob.open) p.printJob.chart = std::move(chart);
}

PdfDocument& PrintJobPage(Program& p) {
    PrintJobState& job = p.printJob;
    if (job.document) {
        NextPage(*job.document);
        return *job.document;
    }
    job.file = std::make_unique<PdfJobFile>(CreatePdfJobFile(PrintJobDestination(p)));
    job.document = std::make_unique<PdfDocument>(OpenPdfDocument(job.file->fd.get()));
    return *job.document;
}

void EndPrintJob(Program& p) {
    if (!PrintingPdf(p)) return;
    Printer& printer = p.platform.printer;
    if (!p.printJob.open) {
        if (printer.pending.empty()) return;
        BeginPrintJob(p, "printout", "Printout");
    }
    FlushPrinter(printer);
    PrintJobState& job = p.printJob;
    try {
        if (!job.document) {
            job.file = std::make_unique<PdfJobFile>(CreatePdfJobFile(PrintJobDestination(p)));
            job.document = std::make_unique<PdfDocument>(OpenReportDocument(job.file->fd.get()));
            ReportHeader header;
            header.business = CompanyForPrintout(p)[0];
            header.title = job.title;
            header.period = job.period;
            header.date = PrintedDate(p);
            DrawReport(*job.document, printer.jobSpool.get(), header, job.chart ? &*job.chart : nullptr);
        }
        FinishPdfDocument(*job.document);
        const std::string where = DeliverPdfJobFile(*job.file, PrintJobDestination(p), job.kind, std::time(nullptr));
        printer.notice = Notice(p, where);
    } catch (...) {
        ClearJob(p);
        throw;
    }
    ClearJob(p);
    printer.column = 1;
}

void AbandonPrintJob(Program& p) {
    ClearJob(p);
    if (PrintingPdf(p)) p.platform.printer.pending.clear();
}

}  // namespace tallybook
