#include "checks/check_printing.h"

#include "checks/amount_in_words.h"
#include "input/input.h"
#include "shell/number_format.h"
#include "shell/print_moves.h"
#include "shell/screen_helpers.h"

namespace tallybook {

namespace {

constexpr int kEmptyLinesAfterDescription = 26;
constexpr int kEmptyLinesAtTheEnd = 4;

void EmptyLines(Printer& printer, int count) {
    for (int i = 0; i < count; ++i) LineEnd(printer);
}

// The 42 lines of a check (43 when the words run past 80 columns).
void PrintCheckLines(Program& p, const std::string& street, const std::string& city) {
    const TransactionRecord& t = p.reg.current;
    Printer& printer = p.platform.printer;
    EmptyLines(printer, 4);
    Write(printer, t.description);
    WriteLine(printer, FormatWithPicture(t.amount, Picture::Dollars12));
    EmptyLines(printer, kEmptyLinesAfterDescription);
    MoveToColumn(printer, 65);
    Write(printer, FormatWithPicture(t.amount, Picture::Asterisk13));
    WriteLine(printer, "**");
    MoveToColumn(printer, 50);
    Write(printer, PlainNumber(p.today.todayDay));
    Write(printer, MonthName(p.tables, p.today.todayMonth));
    WriteLine(printer, PlainNumber(p.today.todayYear));
    Write(printer, "    ");
    PrintAmountInWords(printer, t.amount);
    LineEnd(printer);
    WriteLine(printer, "        " + t.payee);
    WriteLine(printer, "        " + street);
    WriteLine(printer, "        " + city);
    EmptyLines(printer, kEmptyLinesAtTheEnd);
}

// A check whose amount the words cannot say (negative, or ten million and more) is not printed:
// a check must never carry wrong or garbled words.
bool RefuseAmountOutsideWords(Program& p) {
    if (AmountFitsWords(p.reg.current.amount)) return false;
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
