#include "register/print_check.h"

#include "checks/check_printing.h"
#include "register/entry_fields.h"
#include "register/transaction_file.h"

namespace tallybook {

CheckOutcome PrintCheck(Program& p, bool entryPending) {
    // A void stands for a check that was spoiled or cancelled: no check is printed for it.
    if (IsVoidedCheck(p.reg.current)) return CheckOutcome::Declined;
    if (!OfferCheck(p)) return CheckOutcome::Declined;
    if (AskNewCheckNumber(p)) {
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
