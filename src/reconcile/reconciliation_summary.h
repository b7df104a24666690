#pragma once
// The twelve-line summary of a reconciliation.

#include <array>
#include <string>

#include "reconcile/reconciliation_run.h"
#include "shell/program.h"

namespace tallybook {

inline constexpr int kSummaryLines = 12;

// The summary's lines: each value line a 40-character label and the value in 12 columns.
std::array<std::string, kSummaryLines> SummaryLines(const ReconciliationRun& run);

// Shows the summary at the cursor, then prints it after one empty line.
void ShowSummary(Program& p, const ReconciliationRun& run);

// Writes " Press any key to continue " on the next line and waits for a key, so that the summary
// is read before the main menu clears the screen. A key typed before the prompt is thrown away.
void WaitAfterSummary(Program& p);

}  // namespace tallybook
