#include "register/view_transaction.h"

#include <string>

#include "shell/print_job.h"

#include "input/ask.h"
#include "register/entry_fields.h"
#include "register/print_check.h"
#include "register/transaction_file.h"
#include "register/transaction_lines.h"
#include "register/transaction_print.h"
#include "screens/screen_helpers.h"

namespace tallybook {

namespace {

enum class Option { ReturnToMenu = 0, Next = 1, Back = 2, Correct = 3, PrintOnPaper = 4, PrintCheck = 5 };

void ReadAndShow(Program& p) {
    At(p, ErrorLocation::ViewReadRecord);
    ReadTransaction(p);
    ShowTransactionDetail(p);
}

void CorrectCheckNumber(Program& p) {
    TransactionRecord& t = p.reg.current;
    if (t.checkNumber == 0) return;
    const int stored = t.checkNumber;
    for (;;) {
        ClearPromptArea(p.platform.screen);
        WriteLine(p.platform.screen, "Enter Check Number.  May not be changed to a deposit.  Last 4 digits only ");
        // Zero would turn the check into a deposit; below the record's lowest check number it
        // could not be stored unchanged.
        const int number = static_cast<int>(
            AskNumberInRange(p.platform, 8, kLowestCheckNumber, kHighestCheckNumber, ZeroAnswer::Refused));
        // A number another check of the bank has is asked about, as at a new entry; no asks the
        // number again.
        if (number == stored || CheckNumberMayBeStored(p, number)) {
            t.checkNumber = number;
            break;
        }
    }
    ShowTransactionDetail(p);
}

// The date part of row 1 from column 50 as the view draws it: month, day, "Record Number" and
// the number, the rest of the row blank. A day of one digit after one of two would otherwise
// leave a letter of the old text behind.
void RewriteDate(Program& p) {
    Screen& s = p.platform.screen;
    const TransactionRecord& t = p.reg.current;
    PlaceCursor(s, 1, 50);
    Write(s, MonthName(p.tables, t.month));
    Write(s, PlainNumber(t.day));
    Write(s, "Record Number");
    Write(s, PlainNumber(static_cast<double>(p.reg.currentRecordNumber)));
    BlankThrough(p, kScreenColumns);
}

void CorrectDay(Program& p) {
    ClearPromptArea(p.platform.screen);
    WriteLine(p.platform.screen, " Enter the new day for this transaction ");
    p.reg.current.day = static_cast<int>(AskNumberInRange(p.platform, 2, 1, 31));
    RewriteDate(p);
}

void CorrectMonth(Program& p) {
    ClearPromptArea(p.platform.screen);
    WriteLine(p.platform.screen, " Enter the new month for this transaction ");
    p.reg.current.month = static_cast<int>(AskNumberInRange(p.platform, 2, 1, 12));
    RewriteDate(p);
}

void CorrectCleared(Program& p) {
    TransactionRecord& t = p.reg.current;
    if (t.checkNumber == 0) return;
    ClearPromptArea(p.platform.screen);
    WriteLine(p.platform.screen, "Enter Y for check cashed or N for not cashed ");
    t.cleared = YesNoPrompt(p.platform) == kYes ? 'Y' : 'N';
    ShowTransactionDetail(p);
}

// The numbers of the correction menu.
enum class Correction { None = 0, Description, PayTo, Class, CheckNumber, Contractor, Day, Month, Cleared };

// The correction menu; a chosen correction is written to the register at once.
void Corrections(Program& p) {
    ClearPromptArea(p.platform.screen);
    Screen& s = p.platform.screen;
    WriteLine(s, " 0-no change 1-description 2-pay to 3-class 4-Check 5-contractor 6-day 7-month");
    WriteLine(s, " 8-check cleared    AMOUNT and BANK may only be changed by an adjusting entry");
    const auto choice = static_cast<Correction>(
        AskNumberInRange(p.platform, 2, static_cast<int>(Correction::None), static_cast<int>(Correction::Cleared)));
    switch (choice) {
        case Correction::None: return;
        // The field opens with the stored text, so Return alone keeps it.
        case Correction::Description: SetDescription(p, AskDescription(p, p.reg.current.description)); break;
        case Correction::PayTo: PayeeStep(p, p.reg.current.payee); break;
        case Correction::Class: ClassStep(p); break;
        case Correction::CheckNumber: CorrectCheckNumber(p); break;
        case Correction::Contractor: ContractorStep(p); break;
        case Correction::Day: CorrectDay(p); break;
        case Correction::Month: CorrectMonth(p); break;
        case Correction::Cleared: CorrectCleared(p); break;
    }
    At(p, ErrorLocation::WriteCorrection);
    WriteTransaction(p);
}

void PrintOnPaper(Program& p) {
    ClearPromptArea(p.platform.screen);
    WriteLine(p.platform.screen, "Do want to print this record on paper Y/N");
    if (YesNoPrompt(p.platform) != kYes) return;
    At(p, ErrorLocation::PrintTransactionRecord);
    BeginPrintJob(p, "record", "Transaction Record");
    SetPrintJobPeriod(p, "Record " + std::to_string(p.reg.currentRecordNumber));
    PrintTransactionRecord(p);
    EndPrintJob(p);
}

Option AskOption(Program& p) {
    for (;;) {
        ClearPromptArea(p.platform.screen);
        Screen& s = p.platform.screen;
        LineEnd(s);
        WriteLine(s, " Options :     0 -  Return to Transaction Menu  C - Make Corrections ");
        WriteLine(s, "  A -  Read Next Record  B - Back D - Print on Paper  E- Print Check");
        const Option choice = AskMenu(p.platform, Option::PrintCheck);
        const TransactionRecord& t = p.reg.current;
        // A check is printed only for a check: not for a deposit or a non-bank entry.
        if (choice == Option::PrintCheck && (t.bankNumber == 0 || t.checkNumber == 0)) continue;
        return choice;
    }
}

// The options of the view screen, until the user leaves for the sub-menu.
void ViewOptions(Program& p) {
    for (;;) {
        switch (AskOption(p)) {
            case Option::ReturnToMenu:
                return;
            case Option::Next:
                if (p.reg.currentRecordNumber >= p.reg.recordCount) return;
                ++p.reg.currentRecordNumber;
                ReadAndShow(p);
                break;
            case Option::Back:
                if (p.reg.currentRecordNumber <= 1) return;
                --p.reg.currentRecordNumber;
                ReadAndShow(p);
                break;
            case Option::Correct:
                Corrections(p);
                break;
            case Option::PrintOnPaper:
                PrintOnPaper(p);
                break;
            case Option::PrintCheck:
                if (PrintCheck(p, false) == CheckOutcome::Printed) ShowTransactionDetail(p);
                break;
        }
    }
}

}  // namespace

void ShowTransactionDetail(Program& p) {
    ClearScreen(p.platform.screen);
    WriteTransactionDetail(p, p.platform.screen, "Not Cleared ");
}

void ViewRecordAt(Program& p) {
    ReadAndShow(p);
    ViewOptions(p);
}

void ViewTransaction(Program& p) {
    Screen& s = p.platform.screen;
    ClearScreen(s);
    WriteLine(s, "View Transaction ");
    WriteLine(s, "Enter the number of the Transaction you want ");
    Write(s, "Maximum Record is ");
    WriteLine(s, PlainNumber(p.reg.recordCount));
    // An empty register has no record to ask for: back to the sub-menu.
    if (p.reg.recordCount < 1) return;
    p.reg.currentRecordNumber =
        static_cast<long>(AskNumberInRange(p.platform, 8, 1, static_cast<double>(p.reg.recordCount)));
    ViewRecordAt(p);
}

}  // namespace tallybook
