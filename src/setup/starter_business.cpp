// Opening the business: its four text files read, and the ones missing or ending too early
// written afresh from starter values once the user agrees (all four for a new business).

#include <optional>

#include "input/input.h"
#include "setup/business_files.h"
#include "setup/class_menu_layout.h"
#include "setup/set_up_screens.h"
#include "shell/screen_helpers.h"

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
        b.companyInfo = ReadCompanyFile(p);
    } catch (const ProgramError& e) {
        states.company = StateAfter(e);
    }
    try {
        b.banks = ReadBankFile(p);
    } catch (const ProgramError& e) {
        states.bank = StateAfter(e);
    }
    try {
        b.classes = ReadClassFile(p);
    } catch (const ProgramError& e) {
        states.classes = StateAfter(e);
    }
    try {
        b.classMenuText = ReadClassMenuFile(p);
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

SetUpClass StarterClass(std::string name, int kind) {
    SetUpClass c;
    c.className = std::move(name);
    c.classKind = WholeNumberItem(kind);
    return c;
}

// A short list that fits most small businesses; the user renames, adds and removes from it.
std::vector<SetUpClass> StarterClasses() {
    return {
        StarterClass("Supplies", 1),         StarterClass("Rent", 1),
        StarterClass("Utilities & phone", 1), StarterClass("Insurance", 1),
        StarterClass("Contract labor", 1),   StarterClass("Wages", 1),
        StarterClass("Office & postage", 1), StarterClass("Sales", 2),
        StarterClass("Other income", 2),     StarterClass("Owner draw", 3),
        StarterClass("Bank transfer", 3),
    };
}

std::vector<SetUpBank> StarterBanks() {
    SetUpBank bank;
    bank.bankName = "Checking";
    return {bank};
}

// The class menu for classes whose file is written anew: laid out, with the names cut short
// when they do not fit in full, or a plain note when they do not fit even so.
ClassMenuLines FreshClassMenu(const std::vector<SetUpClass>& classes) {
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
    if (states.company != FileState::Present) WriteCompanyFile(p, b);
    if (states.bank != FileState::Present) WriteBankFile(p, b);
    if (states.classes != FileState::Present) WriteClassFile(p, b);
    if (states.classMenu != FileState::Present) WriteClassMenuFile(p, b);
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

}  // namespace

bool OpenBusiness(Program& p, Business& b) {
    const FileStates states = ReadBusiness(p, b);
    if (AllPresent(states)) return true;
    FillStarterValues(b, states);
    const bool agreed = NonePresent(states) ? AskNewBusiness(p, b) : AskMendBusiness(p, states);
    if (!agreed) return false;
    WriteStarterFiles(p, b, states);
    return true;
}

}  // namespace tallybook
