#include "setup/set_up.h"

#include "checks/check_sheet.h"

#include <filesystem>

#include "contractors/contractor_file.h"
#include "input/ask.h"
#include "newyear/opening_balances.h"
#include "setup/business.h"
#include "setup/set_up_screens.h"
#include "screens/backup_notice.h"
#include "cli/command_line.h"
#include "screens/restart_and_exit.h"
#include "books/record_tables.h"
#include "platform/safekeeping.h"
#include "screens/screen_helpers.h"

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
    return RegisterIsEmpty(ResolveFileName(p.platform.drives, kTransactionTable.fileName));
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

// The rest of the farewell: the command that starts the program on the business, and where its
// printouts go.
void ShowHowToStart(Program& p) {
    Screen& s = p.platform.screen;
    const std::string command = TallybookCommand(p.platform.drives.a, false);
    WriteLine(s, "    " + command);
    LineEnd(s);
    WriteLine(s, " Printouts (checks, reports, 1099 forms) go to PRINTER.TXT in the data folder,");
    WriteLine(s, " as text. To send them to a printer instead, start the program with");
    WriteLine(s, "    " + command + " --printer '|lp'");
}

void SetUpMenu(Program& p, Business& b) {
    for (;;) {
        CloseAllFiles(p.platform);
        const bool registerEmpty = RegisterEmpty(p);
        DrawSetUpMenu(p, b, registerEmpty);
        ShowBackupProblem(p);
        SetUpChoice choice = AskMenu(p.platform, SetUpChoice::CloseYear);
        // The line not shown is not offered: its key is read past like any other.
        while (choice == (registerEmpty ? SetUpChoice::CloseYear : SetUpChoice::OpeningBalances)) {
            choice = AskMenu(p.platform, SetUpChoice::CloseYear);
        }
        switch (choice) {
            case SetUpChoice::Exit:
                if (!ConfirmExit(p, " -BYE. Every change is stored. Start the program with")) break;
                // The check and 1099 layouts of PDF printouts, for a business that has none yet.
                InstallShippedLayouts(p.platform.drives.a);
                ShowHowToStart(p);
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
    // What a killed run (or the failure just reported) left between its change log lines and
    // their settling is settled against the files before anything is changed.
    SettleChangeLog(p.platform.safekeeping, kRecordTables);
    if (!SetUpTitle(p)) {
        ShowFarewell(p, " -BYE, nothing was changed.");
        return;
    }
    Business b;
    if (!OpenBusiness(p, b)) {
        ShowFarewell(p, " -BYE, nothing was written.");
        return;
    }
    SetUpMenu(p, b);
}

}  // namespace

// The restart point, as in the program: a failure is reported and set-up starts again from its
// title screen.
void SetUp(Program& p) { RunFromRestartPoint(p, SetUpSequence); }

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

}  // namespace tallybook
