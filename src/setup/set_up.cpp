#include "setup/set_up.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>

#include "contractors/contractor_file.h"
#include "input/ask.h"
#include "newyear/opening_balances.h"
#include "setup/business.h"
#include "setup/set_up_screens.h"
#include "shell/error_screen.h"
#include "shell/screen_helpers.h"

namespace tallybook {

namespace {

enum class SetUpChoice {
    Exit = 0,
    Company = 1,
    Banks = 2,
    Classes = 3,
    Contractors = 4,
    OpeningBalances = 5,  // only while the register holds no entry
    CloseYear = 6,        // only while it holds some
};

// The title screen; 0 leaves set-up, any other key goes on. After an error report this is
// where set-up starts again, so a failure that persists can always be left.
bool SetUpTitle(Program& p) {
    Screen& s = p.platform.screen;
    ClearScreen(s);
    WriteLine(s, "                  TALLYBOOK-PRO  SET-UP PROGRAM ");
    LineEnd(s);
    WriteLine(s, " The business in:");
    WriteLine(s, "    " + ShownDataDir(p));
    LineEnd(s);
    WriteLine(s, "                 Press any key to continue,  0 to leave ");
    return WaitKey(p.platform).code != '0';
}

int CountContractors(Program& p) {
    At(p, ErrorLocation::SetUpOpenContractors);
    OpenContractorFile(p);
    const int count = p.contractors.contractorCount;
    CloseAllFiles(p.platform);
    return count;
}

bool RegisterEmpty(const Program& p) {
    return RegisterIsEmpty(ResolveFileName(p.platform.drives, "TRANSACT"));
}

void DrawSetUpMenu(Program& p, const Business& b, bool registerEmpty) {
    const int contractors = CountContractors(p);
    Screen& s = p.platform.screen;
    ClearScreen(s);
    WriteLine(s, " TALLYBOOK-PRO  SET-UP ");
    LineEnd(s);
    WriteLine(s, " DO YOU WANT TO : ");
    LineEnd(s);
    WriteLine(s, "    0 - EXIT SET-UP");
    LineEnd(s);
    WriteLine(s, "    A - Company Name and Address ");
    WriteLine(s, "    B - Banks ");
    WriteLine(s, "    C - Classes and the Class Menu ");
    WriteLine(s, "    D - Contractors ");
    WriteLine(s, registerEmpty ? "    E - Opening Balances " : "    F - Close the Year ");
    PlaceCursor(s, 14, 1);
    WriteLine(s, " The business in " + ShownDataDir(p, kScreenColumns - 17));
    const std::string& name = b.companyInfo[0];
    WriteLine(s, "    " + (name.empty() ? std::string("(no company name yet: choice A)") : name.substr(0, 76)));
    WriteLine(s, "    Banks: " + std::to_string(b.banks.size()) + "   Classes: " +
                     std::to_string(b.classes.size()) + "   Contractors: " + std::to_string(contractors));
    PlaceCursor(s, 12, 1);
}

bool ConfirmLeave(Program& p) {
    Screen& s = p.platform.screen;
    WriteLine(s, "                Do you want to exit? Y/N ");
    for (;;) {
        const int c = WaitKey(p.platform).code;
        if (c == 'n' || c == 'N') return false;
        if (c == 'y' || c == 'Y') return true;
    }
}

void Farewell(Program& p, std::string_view first) {
    Screen& s = p.platform.screen;
    ClearScreen(s);
    CloseAllFiles(p.platform);
    WriteLine(s, first);
}

void SetUpMenu(Program& p, Business& b) {
    for (;;) {
        CloseAllFiles(p.platform);
        const bool registerEmpty = RegisterEmpty(p);
        DrawSetUpMenu(p, b, registerEmpty);
        SetUpChoice choice = AskMenu(p.platform, SetUpChoice::CloseYear);
        // The line not shown is not offered: its key is read past like any other.
        while (choice == (registerEmpty ? SetUpChoice::CloseYear : SetUpChoice::OpeningBalances)) {
            choice = AskMenu(p.platform, SetUpChoice::CloseYear);
        }
        switch (choice) {
            case SetUpChoice::Exit:
                if (!ConfirmLeave(p)) break;
                Farewell(p, " -BYE. Every change is stored. Start the program with");
                WriteLine(p.platform.screen, "    " + TallybookCommand(p.platform.drives.a, false));
                return;
            case SetUpChoice::Company: CompanyScreen(p, b); break;
            case SetUpChoice::Banks: BankScreen(p, b); break;
            case SetUpChoice::Classes: ClassScreen(p, b); break;
            case SetUpChoice::Contractors: ContractorScreen(p); break;
            case SetUpChoice::OpeningBalances: OpeningBalancesScreen(p, b); break;
            case SetUpChoice::CloseYear: CloseYearScreen(p, b); break;
        }
    }
}

void SetUpSequence(Program& p) {
    FillMonthNames(p.tables);
    if (!SetUpTitle(p)) {
        Farewell(p, " -BYE, nothing was changed.");
        return;
    }
    Business b;
    if (!OpenBusiness(p, b)) {
        Farewell(p, " -BYE, nothing was written.");
        return;
    }
    SetUpMenu(p, b);
}

// A word the shell takes as it stands: quoted unless it holds only safe characters.
std::string ShellWord(const std::string& word) {
    const bool plain = !word.empty() && word.find_first_not_of(
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-+./,:@%=") == std::string::npos;
    if (plain) return word;
    std::string quoted = "'";
    for (char c : word) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

bool IsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

void SetUp(Program& p) {
    FillErrorNames(p.tables);
    // The restart point, as in the program: a failure is reported and set-up starts again.
    for (;;) {
        try {
            SetUpSequence(p);
            return;
        } catch (const ProgramError& error) {
            ErrorScreen(p, error);
        } catch (const std::bad_alloc&) {
            ErrorScreen(p, ProgramError{errc::OutOfMemory});
        }
    }
}

void StartSetUpScreen(Program& p, std::string_view title) {
    Screen& s = p.platform.screen;
    ClearScreen(s);
    WriteLine(s, title);
    LineEnd(s);
}

std::string ShownDataDir(const Program& p, std::size_t width) {
    std::error_code ignored;
    std::filesystem::path dir = std::filesystem::absolute(p.platform.drives.a, ignored);
    std::string shown = dir.lexically_normal().string();
    if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
    }
    if (shown.size() > width && width > 3) shown = "..." + shown.substr(shown.size() - (width - 3));
    return shown;
}

std::string_view SetUpUsage() {
    return "Usage: tallybook setup [--data DIR]\n"
           "Creates the business in the data directory, or changes it: the company's name\n"
           "and address, the banks, the classes with their class menu, and the contractors.\n"
           "\n"
           "  --data DIR         data directory, drive A: (default: the current directory)\n"
           "  -h, --help         show this help and exit\n"
           "  --version          show the version and exit\n";
}

CommandLineResult ParseSetUpCommandLine(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        for (std::string_view other : {"--drive-b", "--drive-c", "--printer"}) {
            if (arg == other || arg.starts_with(std::string(other) + "=")) {
                CommandLineResult result;
                result.error = "set-up takes no option " + std::string(other) + " (try tallybook setup --help)";
                return result;
            }
        }
    }
    return ParseCommandLine(args);
}

std::string TakeDataDirLock(const std::string& dataDir, bool setup, DataDirLock& lock) {
    switch (LockDataDir(dataDir, setup ? DataDirUse::SetUp : DataDirUse::Program, lock)) {
        case DataDirLockResult::Taken:
            return {};
        case DataDirLockResult::HeldBySetUp:
            return setup ? "set-up is already running on " + dataDir
                         : "set-up is running on " + dataDir + "; start tallybook again when it has finished";
        case DataDirLockResult::HeldByProgram:
            return "tallybook is running on " + dataDir + "; leave it (0 at its main menu), then run set-up";
        case DataDirLockResult::Failed:
            break;
    }
    return "cannot lock the data directory " + dataDir + ": " + std::strerror(errno);
}

std::string TallybookCommand(const std::string& dataDir, bool setup) {
    std::string command = setup ? "tallybook setup" : "tallybook";
    if (dataDir != ".") command += " --data " + ShellWord(dataDir);
    return command;
}

std::string MissingBusinessNotice(const std::string& dataDir) {
    std::string missing;
    for (const char* name : {"CLASS", "BANK", "SCREEN"}) {
        if (IsFile(dataDir + "/" + name)) continue;
        missing += missing.empty() ? "" : ", ";
        missing += name;
    }
    if (missing.empty()) return {};
    if (missing == "CLASS, BANK, SCREEN") {
        return "there is no business in " + dataDir + " yet; create one with: " +
               TallybookCommand(dataDir, true);
    }
    return "the business in " + dataDir + " is incomplete (" + missing +
           " missing); mend it with: " + TallybookCommand(dataDir, true);
}

}  // namespace tallybook
