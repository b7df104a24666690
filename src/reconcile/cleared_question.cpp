/*
 * Asks about one outstanding check and, on a no, prints its paper line and adds its amount to the
 * caller's running sum.
 */
#include "reconcile/cleared_question.h"

#include "input/input.h"

namespace tallybook {

bool CheckHasCleared(Program& p, const OutstandingCheck& check, CheckKind kind, Money& notCashed) {
    Screen& s = p.platform.screen;
    WriteLine(s, check.onScreen);
    WriteLine(s, kind == CheckKind::Register ? " Has check cleared  Y/N  Y-Cleared  N-Not Cleared "
                                             : " Has Check Cleared  Y/N   Y - Cleared  N - Not Cleared");
    // The location is set again after the answer because the prompt may leave another one set.
    At(p, ErrorLocation::ReconcilePrintReport);
    if (YesNoPrompt(p.platform) == kYes) return true;
    At(p, ErrorLocation::ReconcilePrintReport);
    WriteLine(p.platform.printer, check.onPaper);
    notCashed += check.amount;
    return false;
}

}  // namespace tallybook
