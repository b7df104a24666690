#include "register/new_entry.h"

#include "input/input.h"
#include "register/check_number_index.h"
#include "register/entry_fields.h"
#include "register/print_check.h"
#include "register/transaction_file.h"
#include "formats/number_format.h"
#include "screens/screen_helpers.h"

namespace tallybook {

namespace {

enum class EntryEnd { Stored, Abandoned };

void WriteOldBalances(Program& p) {
    Screen& s = p.platform.screen;
    PlaceCursor(s, 25, 1);
    Write(s, FormatWithPicture(p.entry.oldBank1Balance, Picture::Dollars12));
    Write(s, FormatWithPicture(p.entry.oldBank2Balance, Picture::Dollars12));
}

// The last stored entry on row 1 and its balances, which become the old balances, on row 25.
void ShowLastEntry(Program& p) {
    if (p.reg.recordCount <= 0) return;
    At(p, ErrorLocation::ShowLastEntry);
    p.reg.currentRecordNumber = p.reg.recordCount;
    ReadTransaction(p);
    const TransactionRecord& t = p.reg.current;
    p.entry.oldBank1Balance = t.bank1Balance;
    p.entry.oldBank2Balance = t.bank2Balance;
    Screen& s = p.platform.screen;
    PlaceCursor(s, 1, 1);
    Write(s, std::string(29, ' '));
    Write(s, "Last Entry ");
    Write(s, MonthName(p.tables, t.month));
    Write(s, PlainNumber(t.day));
    WriteLine(s, t.description);
    WriteOldBalances(p);
}

void ShowClassMenu(Program& p) {
    PlaceCursor(p.platform.screen, 12, 1);
    for (const std::string& line : p.tables.classMenuText) WriteLine(p.platform.screen, line);
}

// Fields 1-7 of one entry. False when the description is left empty (or starts with a blank),
// which ends entering.
bool EnterFields(Program& p, CheckNumberIndex& checkNumbers) {
    std::string description = AskDescription(p, {});
    if (description.empty() || description[0] == ' ') return false;
    SetDescription(p, std::move(description));
    PayeeStep(p, {});
    AmountStep(p);
    ClassStep(p);
    BankStep(p);
    if (p.reg.current.bankNumber > 0) CheckNumberStep(p, checkNumbers);
    ContractorStep(p);
    TransactionRecord& t = p.reg.current;
    t.month = p.today.todayMonth;
    t.day = p.today.todayDay;
    t.cleared = 'N';
    return true;
}

void ChangeField(Program& p, int field, CheckNumberIndex& checkNumbers) {
    TransactionRecord& t = p.reg.current;
    switch (field) {
        case 1: SetDescription(p, AskDescription(p, t.description)); break;
        case 2: PayeeStep(p, t.payee); break;
        case 3: AmountStep(p); break;
        case 4: ClassStep(p); break;
        case 5: {
            // An entry that becomes a bank entry is asked its check number as well: its balance is
            // never worked out with a number the user did not give.
            const bool wasNonBank = t.bankNumber == 0;
            BankStep(p);
            if (wasNonBank && t.bankNumber > 0) CheckNumberStep(p, checkNumbers);
            break;
        }
        case 6: CheckNumberStep(p, checkNumbers); break;
        case 7: ContractorStep(p); break;
    }
    if (field == 3 || field == 5 || field == 6) {
        BankLine(p);
        if (t.bankNumber > 0) {
            CheckLine(p);
        } else {
            // A non-bank entry is neither a check nor a deposit and moves no balance: row 6 is
            // empty, as its first pass leaves it.
            ClearRows(p.platform.screen, 6, 6);
        }
    }
}

void StoreEntry(Program& p) {
    At(p, ErrorLocation::StoreNewEntry);
    WriteTransaction(p);
    const TransactionRecord& t = p.reg.current;
    p.entry.newEntryPending = false;
    p.entry.oldBank1Balance = t.bank1Balance;
    p.entry.oldBank2Balance = t.bank2Balance;
    WriteOldBalances(p);
    ClearTopArea(p.platform.screen);
    Screen& s = p.platform.screen;
    PlaceCursor(s, 1, 40);
    Write(s, "Last entry: ");
    WriteLine(s, t.description);
    PlaceCursor(s, 2, 50);
    WriteLine(s, FormatWithPicture(t.amount, Picture::Dollars11));
    ++p.reg.currentRecordNumber;
}

// The answers of the changes question besides a field's number (1-7).
enum class ChangesAnswer { PrintCheck = -2, AbortEntry = -1, None = 0, LastField = 7 };

EntryEnd ChangesPrompt(Program& p, CheckNumberIndex& checkNumbers) {
    for (;;) {
        p.entry.newEntryPending = true;
        const int choice = static_cast<int>(
            AskInPromptArea(p.platform, "Changes? 0-None or enter number to change  -1 Abort Entry  -2 Print Check", 8,
                            static_cast<int>(ChangesAnswer::PrintCheck), static_cast<int>(ChangesAnswer::LastField)));
        if (choice == static_cast<int>(ChangesAnswer::None)) {
            StoreEntry(p);
            return EntryEnd::Stored;
        }
        if (choice == static_cast<int>(ChangesAnswer::AbortEntry)) return EntryEnd::Abandoned;
        if (choice == static_cast<int>(ChangesAnswer::PrintCheck)) {
            PrintCheck(p, true);
        } else {
            ChangeField(p, choice, checkNumbers);
        }
    }
}

}  // namespace

void NewTransactionEntry(Program& p) {
    ClearScreen(p.platform.screen);
    ShowLastEntry(p);
    p.reg.currentRecordNumber = p.reg.recordCount + 1;
    ShowClassMenu(p);
    CheckNumberIndex checkNumbers;
    while (EnterFields(p, checkNumbers)) {
        if (ChangesPrompt(p, checkNumbers) == EntryEnd::Abandoned) return;
    }
}

}  // namespace tallybook
