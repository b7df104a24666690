/*
 * Gathers totals for the transactions a scan lists (every amount, per class, deposits and checks),
 * then shows them on screen or prints them as a class report. AddToScanTotals is fed one record at
 * a time and is the only writer of the totals; ShowClassSubtotals and PrintClassReport only read
 * them. Both the screen and the report walk classes 1 through the table's class count, so classes
 * beyond that count are never shown.
 */
#include "register/class_report.h"

#include <algorithm>

#include "formats/number_format.h"
#include "formats/print_moves.h"
#include "screens/screen_helpers.h"

namespace tallybook {

namespace {

// The count is clamped to 0..kMaxClasses, so the loops over classTotals stay inside the array even
// when the table's count is out of range.
int ClassesInTable(const Program& p) { return std::clamp(p.tables.classes.classCount, 0, kMaxClasses); }

std::string Dollars(Money value) { return FormatWithPicture(value, Picture::Dollars12); }

}  // namespace

void AddToScanTotals(ScanTotals& totals, const TransactionRecord& t, const Tables& tables) {
    totals.scanTotal += t.amount;
    // A voided check still adds to scanTotal, because this return comes only after that addition.
    if (IsVoidedCheck(t)) return;
    if (t.classNumber >= 1 && t.classNumber <= kMaxClasses) {
        // Class numbers outside 1..kMaxClasses, including 0, add to no class. ClassAmount is given
        // the class's kind, which decides what the amount adds to that class.
        totals.classTotals[t.classNumber] += ClassAmount(t, ClassKind(tables, t.classNumber));
    }
    // A check number of 0 or below goes to deposits, so a non-bank entry (check number 0) counts
    // as a deposit here.
    if (t.checkNumber > 0) {
        totals.checksTotal += t.amount;
    } else {
        totals.depositsTotal += t.amount;
    }
}

void ShowClassSubtotals(Program& p, const ScanTotals& totals) {
    Screen& s = p.platform.screen;
    const int count = ClassesInTable(p);
    for (int i = 1; i <= count; ++i) {
        Write(s, ClassName(p.tables, i));
        Write(s, Dollars(totals.classTotals[i]));
        // An odd class moves to column 40 for its partner, and an even one ends the row. For
        // example, with 3 classes, classes 1 and 2 share the first row, and class 3 is left
        // waiting at column 40.
        if (i % 2 == 1) {
            MoveToColumn(s, 40);
        } else {
            LineEnd(s);
        }
    }
    // That unfinished last row is ended here, so the totals line starts on a fresh row.
    if (count % 2 == 1) LineEnd(s);
    Write(s, "Total Deposits, Withdraws, Change ");
    Write(s, Dollars(totals.depositsTotal));
    Write(s, Dollars(totals.checksTotal));
    Write(s, Dollars(totals.depositsTotal - totals.checksTotal));
    LineEnd(s);
    LineEnd(s);
}

void PrintClassReport(Program& p, const ScanTotals& totals) {
    At(p, ErrorLocation::PrintClassReport);
    WaitPrinterReady(p.platform);
    Printer& pr = p.platform.printer;
    // Each group sums the totals of the classes of one kind, as the switch below sorts them.
    Money revenue = 0;
    Money deductions = 0;
    Money neither = 0;
    const int count = ClassesInTable(p);
    for (int i = 1; i <= count; ++i) {
        const Money total = totals.classTotals[i];
        Write(pr, PlainNumber(i));
        MoveToColumn(pr, 5);
        Write(pr, ClassName(p.tables, i));
        MoveToColumn(pr, 25);
        Write(pr, Dollars(total));
        switch (ClassKind(p.tables, i)) {
            case kNeitherClass:
                MoveToColumn(pr, 50);
                Write(pr, "Not Expense or Revenue");
                neither += total;
                break;
            case kRevenueClass:
                MoveToColumn(pr, 50);
                Write(pr, "Revenue");
                revenue += total;
                break;
            case kExpenseClass:
                MoveToColumn(pr, 50);
                Write(pr, "Expense");
                deductions += total;
                break;
            default:
                // A class of no known kind gets no kind word and counts in no group, but its line
                // is still ended so that the next class does not run onto it.
                break;
        }
        LineEnd(pr);
    }
    LineEnd(pr);
    WriteLine(pr, " Total Revenue    " + Dollars(revenue));
    WriteLine(pr, " Total Deductions " + Dollars(deductions));
    // Profit is revenue minus deductions, leaving neither-kind classes out. For example, 500
    // revenue and 320 deductions give 180.
    WriteLine(pr, " Profit or Loss   " + Dollars(revenue - deductions));
    LineEnd(pr);
    WriteLine(pr, " Neither Revenue or Expense " + Dollars(neither));
    LineEnd(pr);
    // The deposits and checks come from AddToScanTotals, not from the class kinds, so they include
    // records of class 0.
    WriteLine(pr, " Total Deposits  " + Dollars(totals.depositsTotal));
    WriteLine(pr, " Total Checks    " + Dollars(totals.checksTotal));
    LineEnd(pr);
}

}  // namespace tallybook
