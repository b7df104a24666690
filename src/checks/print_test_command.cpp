/*
 * Runs the print-test command. It parses the arguments, sends the PDF to DATA/printouts with its
 * messages going to DATA/PRINTER.LOG, or to a pipe command when --printer is given. It then loads
 * the data folder's check layout, draws the alignment page into a PDF job file and delivers it. A
 * bad command line, a missing folder or a bad layout returns kExitBadUsage. A ProgramError while
 * making the page returns kExitFailure.
 */
#include "checks/print_test_command.h"

#include <ctime>
#include <filesystem>

#include "checks/check_sheet.h"
#include "pdf/pdf_output.h"
#include "platform/file_toolkit.h"
#include "platform/program_error.h"
#include "cli/command_line.h"

namespace tallybook {

int RunPrintTestCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const ParsedCommand parsed = ParseCommandArguments(Command::PrintTest, args);
    if (!parsed.error.empty()) {
        err << "tallybook print-test: " << parsed.error << "\n";
        return kExitBadUsage;
    }
    if (parsed.help) {
        out << CommandUsage(Command::PrintTest);
        return 0;
    }
    // Without --data the current directory is the data folder.
    const std::string dataDir = OptionGiven(parsed, "--data") ? OptionValue(parsed, "--data") : ".";
    PdfDestination to;
    to.folder = (std::filesystem::path(dataDir) / "printouts").string();
    to.messages = (std::filesystem::path(dataDir) / "PRINTER.LOG").string();
    if (OptionGiven(parsed, "--printer")) {
        const std::string printer = OptionValue(parsed, "--printer");
        // The value is never empty, because the parser refuses empty option values. Skipping from
        // index 1 passes over the '|' and any blanks or tabs, so "| lp" gives "lp", while "|"
        // alone gives npos and is refused.
        const std::size_t start = printer.find_first_not_of(" \t", 1);
        if (printer.front() != '|' || start == std::string::npos) {
            err << "tallybook print-test: option --printer takes a command, such as '|lp'\n";
            return kExitBadUsage;
        }
        to.command = printer.substr(start);
    }
    // Checked after the options, so a bad --printer is reported before a missing folder.
    if (!IsDirectory(dataDir)) {
        err << "tallybook print-test: no data directory " << dataDir << "\n";
        return kExitBadUsage;
    }
    CheckLayout layout;
    const std::string problem = LoadCheckLayout(dataDir, layout);
    if (!problem.empty()) {
        err << "tallybook print-test: " << problem << "\n";
        return kExitBadUsage;
    }
    try {
        // The order is fixed: the job file, a document on its descriptor, the page, the finished
        // document, then delivery, which returns where the page went.
        PdfJobFile file = CreatePdfJobFile(to);
        PdfDocument document = OpenPdfDocument(file.fd.get());
        DrawAlignmentPage(document, layout);
        FinishPdfDocument(document);
        const std::string where = DeliverPdfJobFile(file, to, "print-test", std::time(nullptr));
        out << "Alignment page of the " << CheckStyleName(layout.style) << " check layout: " << where << "\n";
    } catch (const ProgramError& e) {
        err << "tallybook print-test: the page could not be made (error " << e.code << ")\n";
        return kExitFailure;
    }
    return 0;
}

}  // namespace tallybook
