#include "app/start_up.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "app/main_menu.h"
#include "books/data_folder.h"
#include "books/record_tables.h"
#include "platform/data_dir_lock.h"
#include "contractors/contractor_file.h"
#include "platform/file_toolkit.h"
#include "shell/config_files.h"
#include "screens/date_entry.h"
#include "screens/restart_and_exit.h"
#include "screens/screen_helpers.h"

namespace tallybook {

namespace {

// The title screen; one key continues. A key typed ahead ends the wait at once.
void SplashScreen(Program& p) {
    Screen& s = p.platform.screen;
    ClearScreen(s);
    WriteLine(s, "                  TALLYBOOK-PRO  MAIN PROGRAM ");
    LineEnd(s);
    LineEnd(s);
    WriteLine(s, "       Make sure the program disk is in the default disk drive ");
    LineEnd(s);
    WriteLine(s, "                 Then press any key to continue ");
    WaitKey(p.platform);
}

// Everything from the restart point to the exit: run again after every error report, so the
// tables are read afresh and the date is asked again.
void StartUpSequence(Program& p) {
    FillMonthNames(p.tables);
    // A record write a killed run (or the failure just reported) left between its change log
    // lines and their settling is settled against the file before anything is changed.
    SettleChangeLog(p.platform.safekeeping, kRecordTables);
    SplashScreen(p);
    // Asked again at every restart: media made writable meanwhile opens for writing again.
    p.dataFolderReadOnly = DataDirReadOnly(p.platform.drives.a);

    At(p, ErrorLocation::ReadContractorNames);
    OpenContractorFile(p);
    LoadContractorNames(p);
    CloseAllFiles(p.platform);

    At(p, ErrorLocation::LoadClassMenuText);
    LoadClassMenuText(p);
    At(p, ErrorLocation::LoadBankTable);
    LoadBankTable(p);
    At(p, ErrorLocation::LoadClassTable);
    LoadClassTable(p);

    At(p, ErrorLocation::AskTodayDate);
    AskTodayDate(p);
    MainMenu(p);
}

}  // namespace

void StartUp(Program& p) { RunFromRestartPoint(p, StartUpSequence); }

std::string CheckDataDir(const CommandLine& options, DataDirLock& lock) {
    if (!IsDirectory(options.dataDir)) return "data directory " + options.dataDir + " does not exist";
    const bool setup = options.command == Command::SetUp;
    std::string busy = TakeDataDirLock(options.dataDir, setup, lock);
    if (!busy.empty() || setup) return busy;
    return MissingBusinessNotice(options.dataDir);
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


}  // namespace tallybook
