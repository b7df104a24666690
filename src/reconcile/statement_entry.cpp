/*
 * Reads the bank statement's month, last day, closing balance and account number into the run,
 * after a screen telling the user which bank entries to record first. Each value is written into
 * the run as soon as it is read. A 0 for the month or the day returns false at once, leaving the
 * later fields of the run as they were.
 */
#include "reconcile/statement_entry.h"

#include "input/ask.h"
#include "input/input.h"
#include "screens/screen_helpers.h"

namespace tallybook {

namespace {

constexpr const char* kStatementText[] = {
    " Do you want to compare your Bank Statement with your Bank Balance?",
    "",
    " You need your bank statement.",
    "",
    " First you need to enter all the Service Charges, Intrest Earned and ",
    " Bounced checks the bank deducted from your account.",
    " Enter these as Transactions first.",
    " ",
    " 1-January   2-February   3-March     4-April      5-May        6-June",
    " 7-July      8-August     9-September 10-October  11-November  12-December",
    " Enter the Month of the bank statement. Enter 0 to return.",
};

}  // namespace

bool EnterStatement(Program& p, ReconciliationRun& run) {
    Screen& s = p.platform.screen;
    ClearScreen(s);
    for (const char* line : kStatementText) WriteLine(s, line);

    // The month is read from a two-cell field limited to 0..12, where 0 is the way back out.
    run.statementMonth = static_cast<int>(AskNumberInRange(p.platform, 2, 0, 12));
    if (run.statementMonth == 0) return false;

    WriteLine(s, " Enter the number of the last day of the bank statement.");
    // The day range is 0..31 whatever month was given.
    run.statementDay = static_cast<int>(AskNumberInRange(p.platform, 2, 0, 31));
    if (run.statementDay == 0) return false;

    WriteLine(s, " Enter the end of statement balance on your bank statement.");
    // The balance is a 20-cell numeric field with no range limit.
    run.statementBalance = NumericField(p.platform, 20);

    WriteLine(s, "1-" + BankName(p.tables, 1) + "  2-" + BankName(p.tables, 2));
    WriteLine(s, "Enter the number of the bank account you are balancing.");
    // Only banks 1 and 2 are offered and accepted here, whatever the table's bankCount is.
    run.accountNumber = static_cast<int>(AskNumberInRange(p.platform, 2, 1, 2));

    At(p, ErrorLocation::ReconcileStatementEntry);
    // The printer is asked for only once all four values are in, so an early 0 never reaches it.
    WaitPrinterReady(p.platform);
    return true;
}

}  // namespace tallybook
