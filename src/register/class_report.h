#pragma once
// The totals a scan gathers, shown as class subtotals on the screen and printed as the class
// report (revenue, deductions, profit or loss, deposits and checks).

#include <array>

#include "shell/program.h"

namespace tallybook {

struct ScanTotals {
    Money scanTotal = 0;      // listed since the scan started or last passed the end
    Money depositsTotal = 0;  // listed records with a check number of 0 or less, voids not
    Money checksTotal = 0;    // listed records with a check number above 0
    std::array<Money, kMaxClasses + 1> classTotals{};  // by class number; class 0 adds to none
};

// Adds one listed transaction to the totals. The listed total takes every amount; a voided check
// (see IsVoidedCheck) moved no money and adds to no class, deposit or check total.
void AddToScanTotals(ScanTotals& totals, const TransactionRecord& t, const Tables& tables);

// Each class's name and total, two to a row (odd classes from column 1, even ones from column
// 40), then the deposits, checks and their difference, then an empty line.
void ShowClassSubtotals(Program& p, const ScanTotals& totals);

// Asks for the printer, then prints one line per class with its total and kind, the revenue,
// deductions and profit or loss, the classes of neither kind, and the deposits and checks.
void PrintClassReport(Program& p, const ScanTotals& totals);

}  // namespace tallybook
