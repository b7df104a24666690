// Opening the business: its four text files read, and the ones missing or ending too early
// written afresh from starter values once the user agrees (all four for a new business).

#include <optional>

#include "input/input.h"
#include "setup/business_saves.h"
#include "setup/class_menu_layout.h"
#include "setup/set_up_screens.h"
#include "screens/screen_helpers.h"

namespace tallybook {

namespace {

enum class FileState { Present, Missing, Incomplete, Replaced };

// A missing file and one that ends before its items do are what set-up can mend; any other
// failure goes to the error screen as everywhere else.
FileState StateAfter(const ProgramError& e) {
    if (e.code == errc::FileNotFound) return FileState::Missing;
    if (e.code == errc::InputPastEnd) return FileState::Incomplete;
    throw e;
}

struct FileStates {
    FileState company = FileState::Present;
    FileState bank = FileState::Present;
    FileState classes = FileState::Present;
    FileState classMenu = FileState::Present;
};

FileStates ReadBusiness(Program& p, Business& b) {
    At(p, ErrorLocation::SetUpReadBusiness);
    FileStates states;
    try {
        b.companyInfo = ReadCompanyFile(p.platform.drives);
    } catch (const ProgramError& e) {
        states.company = StateAfter(e);
    }
    try {
        b.banks = ReadBankFile(p.platform.drives);
    } catch (const ProgramError& e) {
        states.bank = StateAfter(e);
    }
    try {
        b.classes = ReadClassFile(p.platform.drives);
    } catch (const ProgramError& e) {
        states.classes = StateAfter(e);
    }
    try {
        b.classMenuText = ReadClassMenuFile(p.platform.drives);
    } catch (const ProgramError& e) {
        states.classMenu = StateAfter(e);
    }
    // New classes need their own menu: the one in SCREEN was made for the classes being replaced.
    if (states.classes != FileState::Present && states.classMenu == FileState::Present) {
        states.classMenu = FileState::Replaced;
    }
    return states;
}

bool AllPresent(const FileStates& s) {
    return s.company == FileState::Present && s.bank == FileState::Present &&
           s.classes == FileState::Present && s.classMenu == FileState::Present;
}

bool NonePresent(const FileStates& s) {
    return s.company == FileState::Missing && s.bank == FileState::Missing &&
           s.classes == FileState::Missing && s.classMenu == FileState::Missing;
}

// A short list that fits most small businesses; the user renames, adds and removes from it.
std::vector<ClassItem> StarterClasses() {
    return {
        MakeClassItem("Supplies", kExpenseClass),
        MakeClassItem("Rent", kExpenseClass),
        MakeClassItem("Utilities & phone", kExpenseClass),
        MakeClassItem("Insurance", kExpenseClass),
        MakeClassItem("Contract labor", kExpenseClass),
        MakeClassItem("Wages", kExpenseClass),
        MakeClassItem("Office & postage", kExpenseClass),
        MakeClassItem("Sales", kRevenueClass),
        MakeClassItem("Other income", kRevenueClass),
        MakeClassItem("Owner draw", kNeitherClass),
        MakeClassItem("Bank transfer", kNeitherClass),
    };
}

std::vector<BankItem> StarterBanks() {
    BankItem bank;
    bank.bankName = "Checking";
    return {bank};
}

// The class menu for classes whose file is written anew: laid out, with the names cut short
// when they do not fit in full, or a plain note when they do not fit even so.
ClassMenuLines FreshClassMenu(const std::vector<ClassItem>& classes) {
    if (std::optional<ClassMenuLines> lines = LayOutClassMenu(classes)) return *lines;
    if (std::optional<ClassMenuLines> lines = LayOutClassMenuCutShort(classes)) return *lines;
    ClassMenuLines lines;
    lines[0] = "   The classes do not fit this menu: see their list in set-up.";
    lines[kClassMenuLines - 1] = "   0 No class";
    return lines;
}

// Fills in the starter values of every file not present.
void FillStarterValues(Business& b, const FileStates& states) {
    if (states.company != FileState::Present) b.companyInfo = {};
    if (states.bank != FileState::Present) b.banks = StarterBanks();
    if (states.classes != FileState::Present) b.classes = StarterClasses();
    if (states.classMenu != FileState::Present) b.classMenuText = FreshClassMenu(b.classes);
}

void WriteStarterFiles(Program& p, const Business& b, const FileStates& states) {
    if (states.company != FileState::Present) SaveCompanyFile(p, b);
    if (states.bank != FileState::Present) SaveBankFile(p, b);
    if (states.classes != FileState::Present) SaveClassFile(p, b);
    if (states.classMenu != FileState::Present) SaveClassMenuFile(p, b);
}

void StartScreen(Program& p) {
    Screen& s = p.platform.screen;
    ClearScreen(s);
    WriteLine(s, "                  TALLYBOOK-PRO  SET-UP PROGRAM ");
    LineEnd(s);
}

bool AskNewBusiness(Program& p, const Business& b) {
    StartScreen(p);
    Screen& s = p.platform.screen;
    WriteLine(s, " There is no business in this directory yet:");
    WriteLine(s, "    " + ShownDataDir(p));
    LineEnd(s);
    WriteLine(s, " Set-up can start one here with one bank (Checking), blank company lines and");
    WriteLine(s, " these classes, as the new-entry screen will show them. All can be changed.");
    LineEnd(s);
    for (const std::string& line : b.classMenuText) WriteLine(s, line);
    LineEnd(s);
    WriteLine(s, " Start a new business in this directory?  Y/N");
    return YesNoPrompt(p.platform) == kYes;
}

// A file to be written afresh: why, and what it will hold.
void ListFileState(Screen& s, std::string_view name, FileState state, std::string_view fresh) {
    if (state == FileState::Present) return;
    std::string line = "    " + std::string(name);
    line.resize(14, ' ');
    switch (state) {
        case FileState::Missing: line += "missing"; break;
        case FileState::Incomplete: line += "incomplete"; break;
        case FileState::Replaced: line += "made for other classes"; break;
        case FileState::Present: break;
    }
    WriteLine(s, line + ": " + std::string(fresh));
}

bool AskMendBusiness(Program& p, const FileStates& states) {
    StartScreen(p);
    Screen& s = p.platform.screen;
    WriteLine(s, " Some files of the business in this directory are missing or incomplete:");
    WriteLine(s, "    " + ShownDataDir(p));
    LineEnd(s);
    ListFileState(s, "company", states.company, "five blank lines");
    ListFileState(s, "BANK", states.bank, "one bank, Checking");
    ListFileState(s, "CLASS", states.classes, "a short list of starter classes");
    ListFileState(s, "SCREEN", states.classMenu, "the class menu laid out from the classes");
    LineEnd(s);
    WriteLine(s, " Set-up can write them afresh as shown, all to be changed as you wish. A file");
    WriteLine(s, " that is there now is kept as it was in NAME.bak (for instance CLASS.bak).");
    LineEnd(s);
    WriteLine(s, " Write them now?  Y/N");
    return YesNoPrompt(p.platform) == kYes;
}

// Set-up saves the classes first and then the menu laid out from them, each file replaced whole.
// A failure between the two leaves CLASS new and SCREEN the menu of the classes before, which
// are in CLASS.bak: the program starts from both, with a menu that lags behind. Set-up finishes
// that save when it next opens the business. A menu that is not the layout of the classes before
// (written by hand, or kept as it stood when the classes grew too many) is left alone.
void FinishClassMenu(Program& p, Business& b) {
    const std::optional<ClassMenuLines> laidOut = LayOutClassMenu(b.classes);
    if (!laidOut || *laidOut == b.classMenuText) return;
    std::vector<ClassItem> before;
    try {
        before = ReadPreviousClassFile(p.platform.drives);
    } catch (const ProgramError&) {
        return;  // no classes before, or none that can be read: nothing to finish
    }
    const std::optional<ClassMenuLines> full = LayOutClassMenu(before);
    const std::optional<ClassMenuLines> cut = LayOutClassMenuCutShort(before);
    if ((full && *full == b.classMenuText) || (cut && *cut == b.classMenuText)) {
        b.classMenuText = *laidOut;
        SaveClassMenuFile(p, b);
    }
}

}  // namespace

bool OpenBusiness(Program& p, Business& b) {
    const FileStates states = ReadBusiness(p, b);
    if (AllPresent(states)) {
        FinishClassMenu(p, b);
        return true;
    }
    FillStarterValues(b, states);
    const bool agreed = NonePresent(states) ? AskNewBusiness(p, b) : AskMendBusiness(p, states);
    if (!agreed) return false;
    WriteStarterFiles(p, b, states);
    return true;
}

}  // namespace tallybook
