/*
 * Draws the contractor sub-menu, reads one choice and hands control to the year-totals run or the
 * 1099 printing. Whichever is picked, this returns to the caller afterwards.
 */
#include "contractors/contractor_menu.h"

#include "contractors/contractor_totals.h"
#include "contractors/form_1099.h"
#include "input/ask.h"

namespace tallybook {

namespace {

// The values follow the menu's keys, 0 then A and B in order, so this order must match the drawn
// lines.
enum class ContractorChoice { Return = 0, Totals, Forms };

void DrawContractorMenu(Program& p) {
    Screen& s = p.platform.screen;
    ClearScreen(s);
    WriteLine(s, " Contractor Sub Menu ");
    LineEnd(s);
    WriteLine(s, "  0 - Return");
    WriteLine(s, "  A - Total payments to each contractor ");
    WriteLine(s, "  B - Print 1099 Tax Forms ");
}

}  // namespace

void ContractorMenu(Program& p) {
    DrawContractorMenu(p);
    // Both choices end by going back to the main menu, as does 0.
    switch (AskMenu(p.platform, ContractorChoice::Forms)) {
        case ContractorChoice::Return: return;
        case ContractorChoice::Totals: ComputeContractorTotals(p); return;
        case ContractorChoice::Forms: Print1099Forms(p); return;
    }
}

}  // namespace tallybook
