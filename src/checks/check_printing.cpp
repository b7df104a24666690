#include "checks/check_printing.h"

#include "checks/amount_in_words.h"
#include "input/input.h"
#include "formats/number_format.h"
#include "formats/print_moves.h"
#include "screens/screen_helpers.h"

namespace tallybook {

namespace {

constexpr int kEmptyLinesAfterDescription = 26;
constexpr int kEmptyLinesAtTheEnd = 4;
constexpr std::size_t kPrinterColumns = 80;

void EmptyLines(Printer& printer, int count) {
    for (int i = 0; i < count; ++i) LineEnd(printer);
}

// The 42 lines of a check. The amount is printed at the whole cents its figures show, on every
// line, so that the words never say another amount than the figures (12.999 is $13.00 and
// Thirteen Dollars, not Twelve Dollars and 99 Cents). A words line longer than the 80 printer
// columns continues on the next line, which is otherwise empty: every check stays 42 lines, so
// the checks after it on continuous stock stay in line.
void PrintCheckLines(Program& p, const std::string& street, const std::string& city) {
    const TransactionRecord& t = p.reg.current;
    const Money amount = AmountInWholeCents(t.amount);
    Printer& printer = p.platform.printer;
    EmptyLines(printer, 4);
    Write(printer, t.description);
    WriteLine(printer, FormatWithPicture(amount, Picture::Dollars12));
    EmptyLines(printer, kEmptyLinesAfterDescription);
    MoveToColumn(printer, 65);
    Write(printer, FormatWithPicture(amount, Picture::Asterisk13));
    WriteLine(printer, "**");
    MoveToColumn(printer, 50);
    Write(printer, PlainNumber(p.today.todayDay));
    Write(printer, MonthName(p.tables, p.today.todayMonth));
    WriteLine(printer, PlainNumber(p.today.todayYear));
    const std::string wordsIndent = "    ";
    Write(printer, wordsIndent);
    PrintAmountInWords(printer, amount);
    if (wordsIndent.size() + AmountInWordsText(amount).size() <= kPrinterColumns) LineEnd(printer);
    WriteLine(printer, "        " + t.payee);
    WriteLine(printer, "        " + street);
    WriteLine(printer, "        " + city);
    EmptyLines(printer, kEmptyLinesAtTheEnd);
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
    PrintCheckLines(p, street, city);
}

}  // namespace tallybook
