#include "contractors/form_1099.h"

#include <filesystem>

#include "pdf/form_1099_pdf.h"

#include "contractors/contractor_file.h"
#include "input/ask.h"
#include "input/scroll_back.h"
#include "register/transaction_display.h"
#include "shell/config_files.h"
#include "formats/number_format.h"
#include "formats/print_moves.h"
#include "shell/print_job.h"

namespace tallybook {

namespace {

constexpr int kFieldColumn = 4;    // every line of the form starts its text here
constexpr int kTaxIdColumn = 23;   // the recipient's number, right of the payer's number
constexpr int kTotalColumn = 39;   // the year total, right of the street address
constexpr int kAllForms = -1;

enum class PauseChoice { Stop = 0, Continue };

void EmptyLines(Printer& printer, int count) {
    for (int i = 0; i < count; ++i) LineEnd(printer);
}

void FieldLine(Printer& printer, const std::string& text) {
    MoveToColumn(printer, kFieldColumn);
    WriteLine(printer, text);
}

// Form lines 11 and 12: the payer's number row with the recipient's number from column 23, and
// an empty line. A payer's row that reaches column 23 would push the recipient's number onto the
// next line and make the form one line longer, throwing every later form out of step with the
// stock; the number then takes the place of the empty line instead.
void IdentificationLines(Printer& printer, const std::string& payerRow, const std::string& taxId) {
    MoveToColumn(printer, kFieldColumn);
    Write(printer, payerRow);
    const bool reachesTaxIdColumn =
        kFieldColumn + static_cast<int>(payerRow.size()) > kTaxIdColumn;
    MoveToColumn(printer, kTaxIdColumn);
    WriteLine(printer, taxId);
    if (!reachesTaxIdColumn) LineEnd(printer);
}

constexpr std::string_view kChoiceQuestion =
    " Enter the number of the Contractor do you want to print  0-Exit  -1 All";

void ShowChoiceScreen(Program& p) {
    Screen& s = p.platform.screen;
    ClearScreen(s);
    WriteLine(s, " Print 1099 Forms  Make Sure Your Printer is ready with the forms in place.");
    LineEnd(s);
    ShowContractorList(p);
    WriteLine(s, kChoiceQuestion);
}

// The contractor to print, 0 or -1; asked again on a fresh field while out of range. A list too
// long for the screen has scrolled: its rows were kept in `shown` and the scroll keys show them.
int AskContractorToPrint(Program& p, const ScreenHistory& shown) {
    ScrollBack view;
    view.history = &shown;
    view.prompt = kChoiceQuestion;
    const double highest = static_cast<double>(p.contractors.contractorCount);
    for (;;) {
        const double n = NumericField(p.platform, 8, &view);
        if (NumberInRange(n, kAllForms, highest, ZeroAnswer::Taken)) return static_cast<int>(n);
    }
}

// After a form: a key pressed meanwhile (taken and dropped) pauses the printing to ask whether to
// go on with the next contractor. True to go on.
bool GoOnAfterKey(Program& p) {
    Key pressed;
    if (!PollKey(p.platform, pressed)) return true;
    WriteLine(p.platform.screen, " A - Continue Printing  0 - Stop Printing ");
    return AskMenu(p.platform, PauseChoice::Continue) == PauseChoice::Continue;
}

void PrintAllForms(Program& p) {
    for (int i = 1; i <= p.contractors.contractorCount; ++i) {
        Print1099Form(p, i);
        if (!GoOnAfterKey(p)) return;
    }
}

// Copy A's layout: DATA/layouts/1099-copy-a.layout over the shipped one. A file with a fault is
// said on the screen and the shipped layout used.
LayoutSettings CopyALayout(Program& p) {
    LayoutSettings layout = DefaultCopyALayout();
    const std::string path = (std::filesystem::path(p.platform.drives.a) / "layouts" / "1099-copy-a.layout").string();
    std::string text;
    bool found = false;
    std::string problem = ReadLayoutFile(path, text, found);
    if (problem.empty() && found) problem = ApplyLayoutText(text, layout);
    if (!problem.empty()) {
        layout = DefaultCopyALayout();
        p.printJob.remark = "Copy A: layout file ignored, " + problem;
    }
    return layout;
}

// The 1099-NEC of a contractor on PDF pages: Copy B and Copy 2 on plain paper, then Copy A's data
// for the official form. The figures are those of the text form.
void Print1099NecPages(Program& p, const ContractorRecord& c) {
    const auto& company = p.tables.companyInfo;
    Form1099Texts t;
    t.year = FormYear(p);
    t.payer = {company[0], company[1], company[2], company[4]};
    t.payerTin = company[3];
    t.recipientTin = c.taxIdNumber;
    t.recipientName = c.contractorName;
    t.recipientStreet = c.streetAddress;
    t.recipientCity = c.cityStateZip;
    t.box1 = FormatWithPicture(c.yearTotal, Picture::Dollars11);
    const LayoutSettings copyA = CopyALayout(p);
    Draw1099NecCopy(PrintJobPage(p), Form1099Copy::B, t);
    Draw1099NecCopy(PrintJobPage(p), Form1099Copy::Two, t);
    Draw1099NecCopyA(PrintJobPage(p), copyA, t);
}

}  // namespace

std::string FormYear(const Program& p) {
    std::error_code ignored;
    std::filesystem::path folder = std::filesystem::absolute(p.platform.drives.a, ignored).lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();
    const std::string name = folder.filename().string();
    if (name.size() == 4 && name.find_first_not_of("0123456789") == std::string::npos && name >= "1900") return name;
    return std::to_string(p.today.todayYear);
}

void Print1099Form(Program& p, int n) {
    At(p, ErrorLocation::Print1099ReadContractor);
    const ContractorRecord c = ReadContractor(p, n);
    const auto& company = p.tables.companyInfo;
    if (PrintingPdf(p)) {
        At(p, ErrorLocation::Print1099Form);
        BeginPrintJob(p, "1099", "Form 1099-NEC");
        Print1099NecPages(p, c);
        return;
    }

    At(p, ErrorLocation::Print1099Form);
    Printer& printer = p.platform.printer;
    EmptyLines(printer, 5);                                  // lines 1-5
    FieldLine(printer, company[0]);                          // 6-8: the payer
    FieldLine(printer, company[1]);
    FieldLine(printer, company[2]);
    EmptyLines(printer, 2);                                  // 9-10
    IdentificationLines(printer, company[3], c.taxIdNumber);  // 11-12
    FieldLine(printer, c.contractorName);                    // 13: the recipient
    EmptyLines(printer, 2);                                  // 14-15
    MoveToColumn(printer, kFieldColumn);                     // 16
    Write(printer, c.streetAddress);
    MoveToColumn(printer, kTotalColumn);
    WriteLine(printer, FormatWithPicture(c.yearTotal, Picture::Dollars11));
    EmptyLines(printer, 1);                                  // 17
    FieldLine(printer, c.cityStateZip);                      // 18
    EmptyLines(printer, 4);                                  // 19-22
}

void Print1099Forms(Program& p) {
    At(p, ErrorLocation::LoadCompanyInfo);
    LoadCompanyInfo(p);
    At(p, ErrorLocation::OpenContractorFile);
    OpenContractorFile(p);
    for (;;) {
        // Each showing of the list keeps its own scrolled rows.
        ScreenHistory shown;
        KeepScrolledRows keep(p.platform.screen, shown);
        ShowChoiceScreen(p);
        const int n = AskContractorToPrint(p, shown);
        if (n == 0) {
            // The forms of this visit are one print job.
            At(p, ErrorLocation::Print1099Form);
            EndPrintJob(p);
            return;
        }

        if (n == kAllForms) {
            PrintAllForms(p);
        } else {
            Print1099Form(p, n);
        }
    }
}

}  // namespace tallybook
