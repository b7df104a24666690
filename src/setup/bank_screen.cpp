// The bank screen: the names of the banks in BANK. Banks are numbered by their place in the
// file, and register entries carry that number, so a bank is only ever added or removed at the
// end of the list.

#include <algorithm>

#include "input/editing_keys.h"
#include "input/input.h"
#include "setup/answers.h"
#include "setup/business_saves.h"
#include "setup/set_up_screens.h"
#include "screens/screen_helpers.h"
#include "formats/number_format.h"

namespace tallybook {

namespace {

constexpr int kFirstBankRow = 3;
// The scan lists a bank's name from column 32, followed by the check number and whether it
// cleared: with 21 characters (the demo business's longest name) that line still fits 80 columns.
constexpr int kBankNameWidth = 21;

int BankCount(const Business& b) { return static_cast<int>(b.banks.size()); }

void ShowBanks(Program& p, const Business& b) {
    Screen& s = p.platform.screen;
    ClearRows(s, 1, 7);
    PlaceCursor(s, 1, 1);
    Write(s, " Banks  (");
    Write(s, std::to_string(BankCount(b)));
    Write(s, " of at most ");
    Write(s, std::to_string(kSetUpMaxBanks));
    Write(s, ")");
    // Banks beyond five, which only a file written by hand can hold, are kept but not shown.
    const int shown = std::min(BankCount(b), kSetUpMaxBanks);
    for (int n = 1; n <= shown; ++n) {
        PlaceCursor(s, kFirstBankRow + n - 1, 1);
        Write(s, "  ");
        Write(s, PlainNumber(n));
        Write(s, b.banks[static_cast<std::size_t>(n - 1)].bankName);
    }
}

std::string BankQuestion(int count) {
    if (count == 0) return "Enter 1 to add a bank  0-Return";
    std::string last = std::to_string(count);
    if (count >= kSetUpMaxBanks) return "Bank number to change  -1 Remove bank " + last + "  0-Return";
    return "Bank number to change, " + std::to_string(count + 1) + " to add a bank  -1 Remove bank " +
           last + "  0-Return";
}

void ChangeBank(Program& p, Business& b, int n) {
    BankItem& bank = b.banks[static_cast<std::size_t>(n - 1)];
    const int width = std::clamp(static_cast<int>(bank.bankName.size()), kBankNameWidth, kMaxFieldWidth);
    std::string name = AskText(p, "Enter the Name of Bank " + std::to_string(n) + ".", width,
                               bank.bankName, TextUse::FileItem);
    // An emptied field keeps the name: a bank without a name would show nothing in the register.
    if (name.empty() || name == WithoutTrailingBlanks(bank.bankName)) return;
    bank.bankName = std::move(name);
    SaveBankFile(p, b);
}

void AddBank(Program& p, Business& b) {
    const int n = BankCount(b) + 1;
    std::string name =
        AskText(p, "Enter the Name of Bank " + std::to_string(n) + ".  Just Press Return To Cancel.",
                kBankNameWidth, {}, TextUse::FileItem);
    if (name.empty()) return;
    BankItem bank;
    bank.bankName = std::move(name);
    b.banks.push_back(std::move(bank));
    SaveBankFile(p, b);
}

void RemoveLastBank(Program& p, Business& b) {
    const int n = BankCount(b);
    ClearPromptArea(p.platform.screen);
    Screen& s = p.platform.screen;
    WriteLine(s, RemoveQuestion("bank", n, b.banks.back().bankName));
    WriteLine(s, "Entries already made on this bank will show no bank name.");
    if (YesNoPrompt(p.platform) != kYes) return;
    b.banks.pop_back();
    SaveBankFile(p, b);
}

}  // namespace

void BankScreen(Program& p, Business& b) {
    StartSetUpScreen(p, "");
    Screen& s = p.platform.screen;
    PlaceCursor(s, 13, 1);
    WriteLine(s, " The register keeps the running balances of banks 1 and 2; an entry on bank 3,");
    WriteLine(s, " 4 or 5 shows its bank's name but changes no balance. Bank 0 is no bank.");
    for (;;) {
        ShowBanks(p, b);
        const int count = BankCount(b);
        const int high = count < kSetUpMaxBanks ? count + 1 : count;
        const int choice = AskNumber(p, BankQuestion(count), count > 0 ? -1 : 0, high);
        if (choice == 0) return;
        if (choice == -1) {
            RemoveLastBank(p, b);
        } else if (choice > count) {
            AddBank(p, b);
        } else {
            ChangeBank(p, b, choice);
        }
    }
}

}  // namespace tallybook
