#include "newyear/new_year_command.h"


#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>

#include "books/record_tables.h"
#include "newyear/close_preview.h"
#include "newyear/year_close.h"
#include "newyear/year_close_log.h"
#include "platform/change_log.h"
#include "platform/file_toolkit.h"
#include "cli/command_line.h"
#include "platform/clock.h"
#include "shell/config_files.h"

namespace tallybook {

namespace {

struct NewYearOptions {
    bool help = false;
    bool yes = false;  // go on without asking
    std::string dataDir = ".";
    int year = 0;
    int backupsKept = kDefaultBackupsKept;
    std::string error;
};

bool ParseYear(const std::string& text, int& year) {
    if (text.size() != 4) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), year);
    return ec == std::errc() && end == text.data() + text.size();
}

// The options from the command line table: --data and --year (required).
NewYearOptions NewYearOptionsOf(const ParsedCommand& parsed) {
    NewYearOptions o;
    if (!parsed.error.empty()) {
        o.error = parsed.error;
        return o;
    }
    if (parsed.help) {
        o.help = true;
        return o;
    }
    if (OptionGiven(parsed, "--data")) o.dataDir = OptionValue(parsed, "--data");
    o.yes = OptionGiven(parsed, "--yes");
    o.error = BackupsKeptOf(parsed, o.backupsKept);
    if (!o.error.empty()) return o;
    if (!OptionGiven(parsed, "--year")) {
        o.error = "newyear needs --year YYYY, the year that ends " + TryHelp(Command::NewYear);
        return o;
    }
    const std::string value = OptionValue(parsed, "--year");
    if (!ParseYear(value, o.year) || o.year < kFirstClosedYear || o.year > kLastClosedYear) {
        o.error = "--year takes the year that ends, four digits from " + std::to_string(kFirstClosedYear) + " to " +
                  std::to_string(kLastClosedYear) + ", not " + value;
    }
    return o;
}

// The banks of the business, for its opening records.
int BankCountOf(const std::string& dataDir) { return BankTableOf(Drives{dataDir, {}, {}}).bankCount; }

std::string DateText(const CalendarDate& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

// Whether the user answers yes to going on; an end of the answers (`ended`) is no.
bool AnswersYes(std::istream* answers, bool& ended) {
    std::string line;
    ended = answers == nullptr || !std::getline(*answers, line);
    if (ended) return false;
    const std::size_t start = line.find_first_not_of(" \t\r");
    const std::size_t end = line.find_last_not_of(" \t\r");
    if (start == std::string::npos) return false;
    std::string answer = line.substr(start, end - start + 1);
    for (char& c : answer) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return answer == "y" || answer == "yes";
}

}  // namespace

std::string NewYearUsage() { return CommandUsage(Command::NewYear); }

int RunNewYearCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunNewYearCommand(args, out, err, NewYearConsole{nullptr, false, SystemDate(Clock{})});
}

int RunNewYearCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      const NewYearConsole& console) {
    const NewYearOptions options = NewYearOptionsOf(ParseCommandArguments(Command::NewYear, args));
    if (options.help) {
        out << NewYearUsage();
        return kExitDone;
    }
    if (!options.error.empty()) {
        err << "tallybook: " << options.error << "\n";
        return kExitBadUsage;
    }
    const std::string& dir = options.dataDir;
    if (!IsDirectory(dir)) {
        err << "tallybook: data directory " << dir << " does not exist\n";
        return kExitBadUsage;
    }
    // Held until the command ends: nothing else opens the folder while the year closes.
    DataDirLock lock;  // its descriptor, closed as the command returns, gives the lock back
    switch (LockDataDir(dir, DataDirUse::SetUp, lock)) {
        case DataDirLockResult::Taken: break;
        case DataDirLockResult::HeldByProgram:
            err << "tallybook: tallybook is running on " << dir
                << "; leave it (0 at its main menu), then run newyear again; nothing was changed\n";
            return kExitFailure;
        case DataDirLockResult::HeldBySetUp:
            err << "tallybook: set-up is running on " << dir
                << "; leave it (or close the year from its menu); nothing was changed\n";
            return kExitFailure;
        case DataDirLockResult::Failed:
            err << "tallybook: cannot lock the data directory " << dir << ": " << std::strerror(errno) << "\n";
            return kExitFailure;
    }
    // A restore cut short is finished by tallybook restore alone: closing a folder half put back
    // would carry a mixture into the new year.
    if (RestoreUnfinished(dir)) {
        err << "tallybook: a restore of " << dir << " was cut short; finish it with: tallybook restore --data " << dir
            << " (nothing was changed)\n";
        return kExitFailure;
    }
    std::string notice;
    std::string unusable = SettleUnfinishedClose(dir, lock, true, notice);
    if (!notice.empty()) out << "tallybook: " << notice << "\n";
    if (!unusable.empty()) {
        err << "tallybook: " << unusable << "\n";
        return kExitFailure;
    }
    YearCloseRequest request{dir, options.year, 1};
    try {
        request.bankCount = BankCountOf(dir);
    } catch (const ProgramError&) {
        err << "tallybook: cannot read the banks of the business in " << dir
            << " (BANK); set-up creates or mends it: tallybook setup --data " << dir << "\n";
        return kExitFailure;
    }
    // A close that cannot go through is refused before the backup: the folder stays as it was.
    if (const std::string refusal = CloseRefusal(request); !refusal.empty()) {
        err << "tallybook: " << refusal << "\n";
        return kExitFailure;
    }
    // What the close will do, then the question, before anything is written.
    const bool yearOver = console.today.year > options.year;
    const bool ask = !options.yes && (!yearOver || console.terminal);
    if (ask && !yearOver && !console.terminal) {
        err << "tallybook: the year " << options.year << " is not over yet (today is " << DateText(console.today)
            << "); to close it all the same, run newyear with --yes; nothing was changed\n";
        return kExitFailure;
    }
    try {
        out << ClosePreviewText(request, PreviewOfClose(request));
    } catch (const ProgramError&) {
        err << "tallybook: cannot read the register of " << dir << "; nothing was changed\n";
        return kExitFailure;
    }
    if (ask) {
        if (!yearOver) {
            out << "The year " << options.year << " is not over yet: today is " << DateText(console.today) << ".\n";
        }
        out << "Close the year " << options.year << " now? (y/N) " << std::flush;
        bool ended = false;
        if (!AnswersYes(console.answers, ended)) {
            // An answer typed ended its line; an end of the input did not.
            out << (ended ? "\n" : "") << "tallybook: the year " << options.year << " was not closed; nothing was changed\n";
            return kExitFailure;
        }
    }
    // The folder is backed up before the close changes it, and what the close did is logged.
    Safekeeping safekeeping;
    safekeeping.run = "newyear";
    const Drives drives{dir, dir + "/drive-b", dir + "/drive-c"};
    const std::string noBackup =
        StartSafekeepingWithBackup(safekeeping, drives, DataFilesToBackUp(drives), options.backupsKept);
    if (!noBackup.empty()) err << "tallybook: " << noBackup << "\n";
    // A store a killed run left unsettled is settled against the register before the close moves it.
    SettleChangeLog(safekeeping, kRecordTables);
    YearCloseSnapshot before;
    try {
        before = SnapshotBeforeClose(dir);
    } catch (const ProgramError&) {
        err << "tallybook: cannot read the files of " << dir << " that the close changes; nothing was changed\n";
        return kExitFailure;
    }
    const CloseResult result = CloseYear(request);
    if (result.outcome == CloseOutcome::Closed) {
        out << "tallybook: " << result.message << "\n";
        try {
            LogYearClose(safekeeping, dir, options.year, before);
        } catch (const ProgramError& e) {
            err << "tallybook: the year is closed, but its lines could not be added to " << kChangeLogName
                << " (error " << e.code << ")\n";
            return kExitFailure;
        }
        return kExitDone;
    }
    err << "tallybook: " << result.message << "\n";
    return kExitFailure;
}

std::string SettleUnfinishedClose(const std::string& dataDir, DataDirLock& lock, bool exclusive,
                                  std::string& notice) {
    notice.clear();
    if (!CloseUnfinished(dataDir)) return {};
    if (!exclusive && !ChangeDataDirLock(lock, DataDirUse::SetUp)) {
        return "a close of the year in " + dataDir +
               " was cut short, and another copy of tallybook is running there; leave it and start again";
    }
    RecoveryResult result = FinishOrUndoClose(dataDir);
    // flock changes a lock by giving it up and taking the new one: set-up may have taken the
    // folder in that moment, and then this copy must not run.
    if (!exclusive && !ChangeDataDirLock(lock, DataDirUse::Program)) {
        return "set-up was started on " + dataDir + " meanwhile; start tallybook again when it has finished";
    }
    if (!result.ok) return result.message;
    notice = result.message;
    return {};
}

}  // namespace tallybook
