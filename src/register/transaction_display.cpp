#include "register/transaction_display.h"

#include <algorithm>

#include "input/input.h"
#include "register/transaction_lines.h"

namespace tallybook {

std::string_view ClassKindText(int classKind) {
    switch (classKind) {
        case kExpenseClass: return "Expense ";
        case kRevenueClass: return "Revenue ";
        case kNeitherClass: return "Neither Expense or Revenue ";
        default: return "";
    }
}

void ShowTransactionSummary(Program& p) { WriteTransactionSummary(p, p.platform.screen); }

void ShowClassKind(Program& p, int classNumber) { WriteClassKind(p, p.platform.screen, classNumber); }

void ShowContractorList(Program& p) {
    Screen& s = p.platform.screen;
    int count = std::min(p.contractors.contractorCount, kMaxContractors);
    for (int i = 1; i <= count; ++i) {
        Write(s, PlainNumber(i));
        Write(s, ContractorName(p.contractors, i));
        if (i % 2 == 1) {
            MoveToColumn(s, 40);
        } else {
            LineEnd(s);
        }
    }
    WriteLine(s, " ");
}

void StepThroughContractors(Program& p) {
    Screen& s = p.platform.screen;
    int count = std::min(p.contractors.contractorCount, kMaxContractors);
    // With no contractor on file there is none to page to: the entry keeps no contractor.
    if (count < 1) {
        p.reg.current.contractorNumber = 0;
        return;
    }
    int number = 1;
    for (;;) {
        PlaceCursor(s, 7, 1);
        Write(s, "7 Contractor:");
        Write(s, PlainNumber(number));
        Write(s, ContractorName(p.contractors, number));
        MoveToColumn(s, 70);
        LineEnd(s);
        if (MenuChoice(p.platform) == 0) break;
        ++number;
        if (number > count) number = 1;
    }
    p.reg.current.contractorNumber = number;
}

}  // namespace tallybook
