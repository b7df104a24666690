#include "checks/check_printing.h"

#include "checks/amount_in_words.h"
#include "checks/check_sheet.h"
#include "input/input.h"
#include "formats/number_format.h"
#include "formats/print_moves.h"
#include "screens/screen_helpers.h"
#include "shell/print_job.h"

namespace tallybook {

namespace {

constexpr int kEmptyLinesAfterDescription = 26;
constexpr int kEmptyLinesAtTheEnd = 4;
constexpr std::size_t kPrinterColumns = 80;

void EmptyLines(Printer& printer, int count) {
    for (int i = 0; i < count; ++i) LineEnd(printer);
}

// What a check says, worked out once: the text check prints these texts on its lines, the PDF
// check places them on the sheet.
struct CheckWording {
    std::string description;  // line 5, with the amount after it
    std::string amount12;     // "    $1234.56"
    std::string amountFigure; // "*****$1234.56**"
    std::string date;         // " 5 Jan 1987 "
    std::string words;        // "---- One Thousand ... Cents----"
    std::string payee;
};

// The amount is taken at the whole cents its figures show, on every line, so that the words never
// say another amount than the figures (12.999 is $13.00 and Thirteen Dollars, not Twelve Dollars
// and 99 Cents).
CheckWording WordingOf(const Program& p) {
    const TransactionRecord& t = p.reg.current;
    const Money amount = AmountInWholeCents(t.amount);
    CheckWording w;
    w.description = t.description;
    w.amount12 = FormatWithPicture(amount, Picture::Dollars12);
    w.amountFigure = FormatWithPicture(amount, Picture::Asterisk13) + "**";
    w.date = PlainNumber(p.today.todayDay) + MonthName(p.tables, p.today.todayMonth) + PlainNumber(p.today.todayYear);
    w.words = AmountInWordsText(amount);
    w.payee = t.payee;
    return w;
}

// The 42 lines of a check. A words line longer than the 80 printer columns continues on the next
// line, which is otherwise empty: every check stays 42 lines, so the checks after it on
// continuous stock stay in line.
void PrintCheckLines(Program& p, const std::string& street, const std::string& city) {
    const CheckWording w = WordingOf(p);
    Printer& printer = p.platform.printer;
    EmptyLines(printer, 4);
    Write(printer, w.description);
    WriteLine(printer, w.amount12);
    EmptyLines(printer, kEmptyLinesAfterDescription);
    MoveToColumn(printer, 65);
    WriteLine(printer, w.amountFigure);
    MoveToColumn(printer, 50);
    WriteLine(printer, w.date);
    const std::string wordsIndent = "    ";
    Write(printer, wordsIndent);
    Write(printer, w.words);
    LineEnd(printer);
    if (wordsIndent.size() + w.words.size() <= kPrinterColumns) LineEnd(printer);
    WriteLine(printer, "        " + w.payee);
    WriteLine(printer, "        " + street);
    WriteLine(printer, "        " + city);
    EmptyLines(printer, kEmptyLinesAtTheEnd);
}

// A message in the prompt area that waits for a key.
void Tell(Program& p, const std::string& message) {
    ClearPromptArea(p.platform.screen);
    WriteLine(p.platform.screen, message.substr(0, 79));
    WriteLine(p.platform.screen, " Press any key to continue ");
    WaitKey(p.platform);
}

// The check on a sheet of laser stock, as its layout places it; on a sheet of three, at the
// next free place, which the screen's last row names.
void PrintCheckOnSheet(Program& p, const std::string& street, const std::string& city) {
    CheckLayout layout;
    const std::string problem = LoadCheckLayout(p.platform.drives.a, layout);
    if (!problem.empty()) {
        Tell(p, " Check layout " + problem);
        return;
    }
    const CheckWording w = WordingOf(p);
    const TransactionRecord& t = p.reg.current;
    CheckTexts texts;
    texts.date = w.date;
    texts.payee = w.payee;
    texts.amount = w.amountFigure;
    texts.words = w.words;
    texts.memo = t.description;
    const CompanyLines company = CompanyForPrintout(p);
    texts.payer = {company[0], company[1], company[2]};
    texts.number = PlainNumber(t.checkNumber);
    texts.stubAmount = w.amount12;
    texts.className = ClassName(p.tables, t.classNumber);
    texts.address = {street, city};
    const int place = ChecksPerSheet(layout) > 1 ? NextCheckPlace(p.platform.drives.a) : 0;
    BeginPrintJob(p, "check", "Check");
    DrawCheck(PrintJobPage(p), layout, place, texts);
    if (ChecksPerSheet(layout) > 1) {
        p.printJob.remark = "(place " + std::to_string(place + 1) + " of 3)";
    }
    EndPrintJob(p);
    if (ChecksPerSheet(layout) > 1) KeepNextCheckPlace(p.platform.drives.a, (place + 1) % 3);
}

// A check whose amount the words cannot say (negative, or ten million and more once rounded to
// cents) is not printed: a check must never carry wrong or garbled words.
bool RefuseAmountOutsideWords(Program& p) {
    if (AmountFitsWords(AmountInWholeCents(p.reg.current.amount))) return false;
    ClearPromptArea(p.platform.screen);
    WriteLine(p.platform.screen, " A check can only be printed for $0.00 to $9999999.99 ");
    WriteLine(p.platform.screen, " Press any key to continue ");
    WaitKey(p.platform);
    return true;
}

std::string AskAddressLine(Program& p, std::string_view question) {
    ClearPromptArea(p.platform.screen);
    WriteLine(p.platform.screen, question);
    return TextField(p.platform, 30);
}

}  // namespace

bool OfferCheck(Program& p) {
    if (RefuseAmountOutsideWords(p)) return false;
    ClearPromptArea(p.platform.screen);
    WriteLine(p.platform.screen, " Do you want to print a check  Y/N ");
    return YesNoPrompt(p.platform) == kYes;
}

bool AskNewCheckNumber(Program& p) {
    WriteLine(p.platform.screen, " Do you want to change the check number  Y/N");
    if (YesNoPrompt(p.platform) != kYes) return false;
    // One the record could not hold as a check (0 would make it a deposit) asks the question again
    // in the prompt area: fresh fields on the rows below would run over the class menu of the
    // new-entry screen, which is not drawn again until the screen is left.
    const double number = AskInPromptArea(p.platform, " Enter the new check number ", 8, kLowestCheckNumber,
                                          kHighestCheckNumber, ZeroAnswer::Refused);
    p.reg.current.checkNumber = static_cast<int>(number);
    return true;
}

void PrintCheckWithAddress(Program& p) {
    std::string street = AskAddressLine(p, " Enter Street Address.  Just press return for none.");
    std::string city = AskAddressLine(p, " Enter City State Zip Code.  Just press return for none.");
    At(p, ErrorLocation::PrintCheck);
    if (PrintingPdf(p)) {
        PrintCheckOnSheet(p, street, city);
    } else {
        PrintCheckLines(p, street, city);
    }
}

}  // namespace tallybook
