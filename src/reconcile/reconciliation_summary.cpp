/*
 * Builds the reconciliation's twelve summary lines from a finished run, sends the same lines to
 * the screen and then the printer, and then holds the screen until a key is pressed. SummaryLines
 * is the only place the text is made, so the screen and the paper always show identical lines.
 */
#include "reconcile/reconciliation_summary.h"

#include "formats/number_format.h"

namespace tallybook {

std::array<std::string, kSummaryLines> SummaryLines(const ReconciliationRun& run) {
    auto line = [](const char* label, Money value) {
        // Each value line is its label followed by the amount in the Dollars12 picture. The
        // adjusted, difference and current lines come from AdjustedBalance, StatementDifference
        // and CurrentBalance, not from stored fields of the run.
        return std::string(label) + FormatWithPicture(value, Picture::Dollars12);
    };
    return {
        line(" Bank Balance on Computer Statement Date", run.balanceOnStatementDate),
        line(" + Checks not cashed                    ", run.checksNotCashed),
        line(" + Payroll Checks not cashed            ", run.payrollNotCashed),
        line(" Adjusted Balance                       ", AdjustedBalance(run)),
        " ",
        line(" Bank Statement                         ", run.statementBalance),
        line(" Difference, Should be Zero             ", StatementDifference(run)),
        "",
        line(" Deposits after statement date          ", run.depositsAfter),
        line(" Checks withdrawn after statement date  ", run.checksAfter),
        line(" Payroll Checks after statement date    ", run.payrollAfter),
        line(" Current Balance if no difference       ", CurrentBalance(run)),
    };
}

void ShowSummary(Program& p, const ReconciliationRun& run) {
    const std::array<std::string, kSummaryLines> lines = SummaryLines(run);
    for (const std::string& l : lines) WriteLine(p.platform.screen, l);
    // The error location is set to the summary's print step before any printer output.
    At(p, ErrorLocation::ReconcilePrintSummary);
    Printer& paper = p.platform.printer;
    // This LineEnd gives the printed copy its empty line ahead of the first summary line.
    LineEnd(paper);
    for (const std::string& l : lines) WriteLine(paper, l);
}

void WaitAfterSummary(Program& p) {
    WriteLine(p.platform.screen, " Press any key to continue ");
    // Buffered keys are dropped before the wait, so only a key pressed after the prompt ends it.
    FlushKeys(p.platform);
    WaitKey(p.platform);
}

}  // namespace tallybook
