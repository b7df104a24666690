// The program's entry: reads the command line, takes over the terminal, runs the program and
// gives the terminal back, whatever way the run ends.

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "books/data_folder.h"
#include "checks/print_test_command.h"
#include "export/export_command.h"
#include "import/import_command.h"
#include "import/import_store.h"
#include "newyear/new_year_command.h"
#include "restore/restore.h"
#include "platform/clock.h"
#include "platform/code_page_437.h"
#include "platform/data_dir_lock.h"
#include "platform/program_error.h"
#include "platform/ncurses/ncurses_terminal.h"
#include "setup/set_up.h"
#include "log/change_log_command.h"
#include "cli/command_line.h"
#include "shell/program.h"
#include "app/start_up.h"

namespace tallybook {

namespace {

void Complain(const std::string& message) {
    std::fprintf(stderr, "tallybook: %s\n", message.c_str());
}

std::string TrimRight(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// "error 53 FILE NOT FOUND", or the code alone when the name table has nothing for it.
std::string DescribeError(const Program& p, const ProgramError& e) {
    std::string text = "error " + std::to_string(e.code);
    if (e.code >= 0 && e.code <= kMaxErrorCode) {
        std::string name = TrimRight(p.tables.errorNames[e.code]);
        std::size_t start = name.find_first_not_of(' ');
        if (start != std::string::npos) text += " " + name.substr(start);
    }
    return text;
}

// The screen's rows down to the cursor, trailing blanks cut, written to the normal terminal so
// that the farewell stays in view after the program has given the terminal back.
void PrintLastScreen(const Screen& s) {
    std::vector<std::string> rows;
    for (int r = 1; r <= s.row; ++r) rows.push_back(TrimRight(ScreenRow(s, r)));
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    for (const std::string& row : rows) std::printf("%s\n", Cp437ToUtf8(row).c_str());
    std::fflush(stdout);
}

// Runs the program on the terminal. The terminal is given back before anything is written to
// standard output or error. A printer command is waited for each time the main menu closes all
// files (the screen is repainted after it); one still running when the program ends abnormally
// is waited for after the terminal is given back, so that its messages can be read.
int RunOnTerminal(const CommandLine& options, ImportSession* import = nullptr) {
    auto program = std::make_unique<Program>();
    Program& p = *program;
    p.platform.drives = Drives{options.dataDir, options.driveB, options.driveC, options.driveBDefault,
                               options.driveCDefault};
    p.platform.printer.sink = options.printerSink;
    p.platform.printer.target = options.printerTarget;
    p.platform.printer.targetInDataFolder = options.printerInDataFolder;
    p.platform.printer.encoding = options.printerEncoding;
    p.platform.printer.format = options.printerFormat;
    p.platform.printer.commandMessages = options.printerMessages;
    p.proposedDate = options.proposedDate;
    // The backup before the run's first write, and the change log of every write after it; the
    // backup names the run that made it.
    p.platform.safekeeping.run = options.command == Command::SetUp    ? "setup"
                                 : options.command == Command::Import ? "import"
                                                                      : "program";
    StartSafekeeping(p.platform.safekeeping, p.platform.drives, DataFilesToBackUp(p.platform.drives),
                     options.backupsKept);

    // OpenTerminal also arranges for INT, TERM and HUP to give the terminal back and end the
    // program with status 128 + signal; CloseTerminal undoes that.
    Terminal* terminal = OpenTerminal();
    if (terminal == nullptr) {
        const char* term = std::getenv("TERM");
        const std::string why = TerminalUnusable();
        Complain(std::string("cannot use this terminal (TERM=") + (term ? term : "") + ")" +
                 (why.empty() ? "" : ": " + why));
        return kExitBadUsage;
    }
    p.platform.keyboard.terminal = terminal;

    int status = 0;
    bool interrupted = false;
    std::string failure;
    try {
        if (import != nullptr) {
            ImportStatement(p, *import);
        } else if (options.command == Command::SetUp) {
            SetUp(p);
        } else {
            StartUp(p);
        }
    } catch (const LeaveRequested&) {
        // Ctrl-C: every record stored so far is on the disk already; the rest is dropped.
        interrupted = true;
    } catch (const ProgramError& e) {
        failure = DescribeError(p, e);
    } catch (const std::exception& e) {
        failure = std::string("unexpected failure: ") + e.what();
    } catch (...) {
        failure = "unexpected failure";
    }
    CloseTerminal(terminal);
    p.platform.keyboard.terminal = nullptr;
    CloseAllFiles(p.platform);
    ClosePrinter(p.platform.printer);
    if (interrupted) return kExitInterrupted;
    if (failure.empty()) {
        PrintLastScreen(p.platform.screen);
        // The exit closes the files without a main menu to report a failed print command.
        if (p.platform.printer.closeFailed) {
            failure = "the print command failed: the last printout may not have been printed";
        }
    }
    if (!failure.empty()) {
        Complain(failure);
        status = kExitFailure;
    }
    return status;
}

// `tallybook import`: the statement is read and matched before the terminal is taken, so that a
// bad file is reported plainly; then the confirm screen runs on the terminal.
int RunImport(const std::vector<std::string>& args) {
    ImportSession session;
    DataDirLock lock;
    if (std::optional<int> status = PrepareImport(args, std::cout, std::cerr, session, lock)) return *status;
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
        Complain("import needs a terminal: run it in an interactive terminal window");
        return kExitBadUsage;
    }
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGXFSZ, SIG_IGN);
    CommandLine options;
    options.command = Command::Import;
    options.dataDir = session.dataDir;
    options.driveB = session.dataDir + "/drive-b";
    options.driveC = session.dataDir + "/drive-c";
    options.backupsKept = session.backupsKept;
    return RunOnTerminal(options, &session);
}

int Main(const std::vector<std::string>& args) {
    // Commands that run without the terminal have entries of their own.
    const Command command = args.empty() ? Command::Program : CommandNamed(args.front());
    // Every command answers --version alike, before it looks at its other options and operands.
    if (command != Command::Program && command != Command::SetUp) {
        const ParsedCommand asked = ParseCommand(args);
        if (asked.error.empty() && !asked.help && OptionGiven(asked, "--version")) {
            std::printf("tallybook %s\n", TALLYBOOK_VERSION);
            return kExitDone;
        }
    }
    if (command == Command::Export) {
        return RunExportCommand({args.begin() + 1, args.end()}, Clock{}, std::cout, std::cerr);
    }
    if (command == Command::Log) {
        return RunChangeLogCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    if (command == Command::PrintTest) {
        return RunPrintTestCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    if (command == Command::NewYear) {
        return RunNewYearCommand({args.begin() + 1, args.end()}, std::cout, std::cerr,
                                 NewYearConsole{&std::cin, ::isatty(STDIN_FILENO) == 1, SystemDate(Clock{})});
    }
    if (command == Command::Import) return RunImport({args.begin() + 1, args.end()});
    if (command == Command::Restore) return RunRestoreCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    CommandLineResult parsed = TerminalCommandLine(ParseCommand(args));
    if (!parsed.error.empty()) {
        Complain(parsed.error);
        return kExitBadUsage;
    }
    const CommandLine& options = parsed.options;
    if (options.action == CommandAction::ShowHelp) {
        std::fputs(CommandUsage(options.command).c_str(), stdout);
        return kExitDone;
    }
    if (options.action == CommandAction::ShowVersion) {
        std::printf("tallybook %s\n", TALLYBOOK_VERSION);
        return kExitDone;
    }
    // The lock is held until the program ends: set-up and the program never work on one
    // directory at once.
    DataDirLock lock;
    std::string refused = CheckDataDir(options, lock);
    if (!refused.empty()) {
        Complain(refused);
        return kExitBadUsage;
    }
    // A restore cut short is finished by tallybook restore before anything else opens the folder.
    if (RestoreUnfinished(options.dataDir)) {
        Complain("a restore of " + options.dataDir + " was cut short; finish it with: tallybook restore --data " +
                 options.dataDir);
        return kExitBadUsage;
    }
    // A close of the year cut short is finished or undone before any file is opened.
    std::string closeNotice;
    std::string unusable =
        SettleUnfinishedClose(options.dataDir, lock, options.command == Command::SetUp, closeNotice);
    if (!closeNotice.empty()) Complain(closeNotice);
    // So is an import cut short (see import_store.h).
    if (unusable.empty() && ImportUnfinished(options.dataDir)) {
        if (options.command != Command::SetUp && !ChangeDataDirLock(lock, DataDirUse::SetUp)) {
            unusable = "an import in " + options.dataDir + " was cut short, and another copy of tallybook is running "
                       "there; leave it and start again";
        } else {
            unusable = RollBackImport(options.dataDir, closeNotice);
            if (!closeNotice.empty()) Complain(closeNotice);
            if (options.command != Command::SetUp) ChangeDataDirLock(lock, DataDirUse::Program);
        }
    }
    if (!unusable.empty()) {
        Complain(unusable);
        return kExitBadUsage;
    }
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
        Complain("needs a terminal: run it in an interactive terminal window");
        return kExitBadUsage;
    }
    // A printer command that quits early is reported through the failed write, not by SIGPIPE
    // ending the program.
    ::signal(SIGPIPE, SIG_IGN);
    // A file grown past the size limit the shell sets is a full disk on the error screen, not a
    // program killed mid-write with the terminal left raw.
    ::signal(SIGXFSZ, SIG_IGN);
    return RunOnTerminal(options);
}

}  // namespace

}  // namespace tallybook

int main(int argc, char** argv) {
    return tallybook::Main(std::vector<std::string>(argv + 1, argv + argc));
}
