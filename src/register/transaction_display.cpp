#include "register/transaction_display.h"

#include <algorithm>
#include <optional>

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

void ShowTransactionSummary(Program& p, const SummaryOf& summary) {
    WriteTransactionSummary(p, summary, p.platform.screen);
}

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

namespace {

// The picker's answer to one key: take the contractor shown, show the next one, or leave with
// none. Type-ahead is thrown away first; keys the picker does not offer are ignored.
enum class PickerKey { Take, Next, None };

PickerKey ReadPickerKey(Platform& platform) {
    ShowCursor(platform.screen);
    FlushKeys(platform);
    for (;;) {
        const Key key = WaitKey(platform);
        if (key.code == kKeyEscape) {
            HideCursor(platform.screen);
            return PickerKey::None;
        }
        if (const std::optional<int> answer = MenuAnswer(key)) {
            HideCursor(platform.screen);
            return *answer == 0 ? PickerKey::Take : PickerKey::Next;
        }
    }
}

}  // namespace

void StepThroughContractors(Program& p) {
    Screen& s = p.platform.screen;
    int count = std::min(p.contractors.contractorCount, kMaxContractors);
    // With no contractor on file there is none to page to: the entry keeps no contractor.
    if (count < 1) {
        p.reg.current.contractorNumber = 0;
        return;
    }
    // The picker's keys, on the prompt area's last row below the contractor question.
    PlaceCursor(s, 10, 1);
    Write(s, " Letter - Next Contractor   0 or Return - Take This One   Esc - No Contractor");
    int number = 1;
    for (;;) {
        PlaceCursor(s, 7, 1);
        Write(s, "7 Contractor:");
        Write(s, PlainNumber(number));
        Write(s, ContractorName(p.contractors, number));
        MoveToColumn(s, 70);
        LineEnd(s);
        const PickerKey key = ReadPickerKey(p.platform);
        if (key == PickerKey::Take) break;
        if (key == PickerKey::None) {
            // No contractor: row 7 blank, as the contractor line leaves it for 0.
            number = 0;
            PlaceCursor(s, 7, 1);
            MoveToColumn(s, 70);
            LineEnd(s);
            break;
        }
        ++number;
        if (number > count) number = 1;
    }
    p.reg.current.contractorNumber = number;
}

}  // namespace tallybook
