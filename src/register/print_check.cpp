#include "register/print_check.h"

#include "checks/check_printing.h"
#include "register/entry_fields.h"
#include "register/transaction_file.h"
#include "screens/screen_helpers.h"

namespace tallybook {

namespace {

// Whether the check number is changed before printing. A number another check of the bank has is
// asked about, as at a new entry; no keeps the number as it was and asks again whether to change
// it.
bool AskCheckNumberForPrinting(Program& p) {
    const int before = p.reg.current.checkNumber;
    while (AskNewCheckNumber(p)) {
        const int number = p.reg.current.checkNumber;
        if (number == before || CheckNumberMayBeStored(p, number)) return true;
        p.reg.current.checkNumber = before;
        ClearPromptArea(p.platform.screen);
    }
    return false;
}

}  // namespace

CheckOutcome PrintCheck(Program& p, bool entryPending) {
    // A void stands for a check that was spoiled or cancelled: no check is printed for it.
    if (IsVoidedCheck(p.reg.current)) return CheckOutcome::Declined;
    if (!OfferCheck(p)) return CheckOutcome::Declined;
    if (AskCheckNumberForPrinting(p)) {
        // A deposit given a check number is written as a check, its balance reduced, never as a
        // check that added to the balance.
        if (entryPending) {
            BankLine(p);
            CheckLine(p);
        }
        At(p, ErrorLocation::ChangeCheckNumber);
        WriteTransaction(p);
    }
    PrintCheckWithAddress(p);
    return CheckOutcome::Printed;
}

}  // namespace tallybook
