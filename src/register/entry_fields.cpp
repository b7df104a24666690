#include "register/entry_fields.h"

#include <algorithm>
#include <limits>

#include "input/input.h"
#include "register/check_number_index.h"
#include "register/transaction_display.h"
#include "register/transaction_file.h"
#include "formats/number_format.h"
#include "screens/screen_helpers.h"

namespace tallybook {

namespace {

constexpr int kHighestContractorTyped = 100;
constexpr double kNoLowerLimit = -std::numeric_limits<double>::infinity();

void AskQuestion(Program& p, std::string_view question) {
    ClearPromptArea(p.platform.screen);
    WriteLine(p.platform.screen, question);
}

void StartRow(Program& p, int row) { PlaceCursor(p.platform.screen, row, 1); }

void WriteMoney(Program& p, Money value, Picture picture) {
    Write(p.platform.screen, FormatWithPicture(value, picture));
}

}  // namespace

void BlankThrough(Program& p, int column) {
    Screen& s = p.platform.screen;
    if (Column(s) <= column) Write(s, std::string(static_cast<std::size_t>(column - Column(s) + 1), ' '));
}

std::string AskDescription(Program& p, std::string_view initialText) {
    ClearPromptArea(p.platform.screen);
    Screen& s = p.platform.screen;
    Write(s, " Enter Description.  Just Press Return To Exit.    Record#");
    WriteLine(s, PlainNumber(p.reg.currentRecordNumber));
    return TextField(p.platform, 25, initialText);
}

void SetDescription(Program& p, std::string text) {
    if (text.empty()) text = " ";
    p.reg.current.description = std::move(text);
    StartRow(p, 1);
    Write(p.platform.screen, "1 ");
    Write(p.platform.screen, p.reg.current.description);
    BlankThrough(p, 29);
}

void PayeeStep(Program& p, std::string_view initialText) {
    AskQuestion(p, "Enter the Name of the Person or Company Paid.");
    p.reg.current.payee = TextField(p.platform, 23, initialText);
    StartRow(p, 2);
    Write(p.platform.screen, "2 Paid To: ");
    Write(p.platform.screen, p.reg.current.payee);
    BlankThrough(p, 34);
}

void AmountStep(Program& p) {
    AskQuestion(p, "Enter the Dollar Amount of the Transaction ");
    // Whole cents only, halves away from zero: a typed fraction of a cent would otherwise ride
    // along in every later running balance.
    p.reg.current.amount = AmountInWholeCents(NumericField(p.platform, 20));
    StartRow(p, 3);
    Write(p.platform.screen, "3     ");
    WriteMoney(p, p.reg.current.amount, Picture::Dollars12);
    // An amount too wide for the picture runs past it; a narrower one must not leave its tail.
    BlankThrough(p, 69);
}

void ClassStep(Program& p) {
    AskQuestion(p, "Enter The Class of Transaction.  See menu below");
    TransactionRecord& t = p.reg.current;
    t.classNumber = static_cast<int>(NumericField(p.platform, 2));
    StartRow(p, 4);
    Screen& s = p.platform.screen;
    Write(s, "4 Class:");
    Write(s, PlainNumber(t.classNumber));
    Write(s, ClassName(p.tables, t.classNumber));
    Write(s, "  ");
    ShowClassKind(p, t.classNumber);
    BlankThrough(p, 69);
}

void BankStep(Program& p) {
    // The two-cell field takes digits only, so the number is never below 0.
    const double bank = AskInPromptArea(p.platform, "Enter Bank Number.  Enter Zero if a Non Bank Transaction ",
                                        2, 0, p.tables.banks.bankCount);
    TransactionRecord& t = p.reg.current;
    t.bankNumber = static_cast<int>(bank);
    // A non-bank entry is neither a check nor a deposit: it never keeps the check number of the
    // entry before it, which would count it as a check.
    if (t.bankNumber == 0) t.checkNumber = 0;
    BankLine(p);
}

void BankLine(Program& p) {
    TransactionRecord& t = p.reg.current;
    Screen& s = p.platform.screen;
    StartRow(p, 5);
    if (t.bankNumber == 0) {
        Write(s, "5 Non Bank Transaction ");
    } else {
        Write(s, "5 ");
        Write(s, BankName(p.tables, t.bankNumber));
    }
    BlankThrough(p, 69);
    t.bank1Balance = p.entry.oldBank1Balance;
    t.bank2Balance = p.entry.oldBank2Balance;
}

namespace {

constexpr std::string_view kCheckNumberQuestion =
    "Enter Check Number.  Enter Zero for a Deposit .  last 4 numbers only";

// The check-number question, with the bank's next free number beside it when there is one.
std::string CheckNumberQuestion(const CheckNumberIndex& index, int bank) {
    std::string question(kCheckNumberQuestion);
    const int next = NextFreeCheckNumber(index, bank);
    if (next > 0) question += "  Next " + std::to_string(next);
    return question;
}

// Whether a check number another check of the bank already has is to be used again: the
// question names that record, below the field.
bool UseCheckNumberAgain(Program& p, int checkNumber, long record) {
    TransactionRecord other;
    At(p, ErrorLocation::IndexCheckNumbers);
    TransactionBytes bytes{};
    ReadRecord(p.platform.files.transact, record, bytes.data());
    DecodeTransactionInto(bytes, other);
    WriteLine(p.platform.screen, " Check Number" + PlainNumber(checkNumber) + "is already on Record" +
                                     PlainNumber(record) + MonthName(p.tables, other.month) +
                                     PlainNumber(other.day) + " Use it again  Y/N");
    return YesNoPrompt(p.platform) == kYes;
}

}  // namespace

void CheckNumberStep(Program& p, CheckNumberIndex& index) {
    TransactionRecord& t = p.reg.current;
    UpdateCheckNumberIndex(p, index);
    for (;;) {
        // Above 10000 is asked again, and so is anything below what the record's signed 16-bit
        // field holds: a number is never stored wrapped.
        const double check = AskInPromptArea(p.platform, CheckNumberQuestion(index, t.bankNumber), 8,
                                             kLowestCheckNumber, kHighestCheckNumber);
        t.checkNumber = static_cast<int>(check);
        const long other = RecordWithCheckNumber(index, t.bankNumber, t.checkNumber);
        if (other == 0 || UseCheckNumberAgain(p, t.checkNumber, other)) break;
    }
    CheckLine(p);
}

bool CheckNumberMayBeStored(Program& p, int number) {
    const long other = OtherRecordWithCheckNumber(p, p.reg.current.bankNumber, number, p.reg.currentRecordNumber);
    return other == 0 || UseCheckNumberAgain(p, number, other);
}

void CheckLine(Program& p) {
    TransactionRecord& t = p.reg.current;
    const NewEntryState& e = p.entry;
    Screen& s = p.platform.screen;
    StartRow(p, 6);
    if (t.checkNumber == 0) {
        Write(s, "6 Deposit ");
    } else if (t.checkNumber > 0) {
        Write(s, "6 Check Number ");
        Write(s, PlainNumber(t.checkNumber));
    } else if (IsVoidedCheck(t)) {
        Write(s, "6 VOID Check Number ");
        Write(s, PlainNumber(VoidedCheckNumber(t)));
    }
    // Always from the old balances, so running the line again gives the same result.
    const BankBalances after = BalancesAfterEntry(t, {e.oldBank1Balance, e.oldBank2Balance});
    t.bank1Balance = after.bank1;
    t.bank2Balance = after.bank2;
    if (t.bankNumber == 1) {
        Write(s, "Old balance ");
        WriteMoney(p, e.oldBank1Balance, Picture::Dollars12);
        Write(s, " New Balance ");
        WriteMoney(p, t.bank1Balance, Picture::Dollars12);
    } else if (t.bankNumber == 2) {
        Write(s, "Old Balance ");
        WriteMoney(p, e.oldBank2Balance, Picture::Dollars12);
        Write(s, " New Balance ");
        WriteMoney(p, t.bank2Balance, Picture::Dollars12);
    }
    BlankThrough(p, 74);
    LineEnd(s);
}

void ContractorStep(Program& p) {
    // Any negative number pages through the contractors.
    const double contractor = AskInPromptArea(
        p.platform, "Enter Contractor Number For 1099 Forms.  Enter Zero for No Contractor  -1 Scan", 8,
        kNoLowerLimit, kHighestContractorTyped);
    TransactionRecord& t = p.reg.current;
    t.contractorNumber = static_cast<int>(std::max(contractor, -1.0));
    Screen& s = p.platform.screen;
    StartRow(p, 7);
    if (t.contractorNumber > 0) {
        Write(s, "7 Contractor:");
        Write(s, PlainNumber(t.contractorNumber));
        Write(s, ContractorName(p.contractors, t.contractorNumber));
    }
    BlankThrough(p, 69);
    if (t.contractorNumber < 0) StepThroughContractors(p);
}

}  // namespace tallybook
