#pragma once
// The command line of every command: the program itself, `tallybook setup`, `tallybook export`,
// and whatever command is added beside them. One table of commands and one table of options
// (command_line.cpp) say what each command takes; one parser reads them all, and each command's
// --help is written from the same tables.
//
// To add a command: a value of `Command`, a row of kCommands (its word, how many operands it
// takes and how its usage line shows them, its line in `tallybook --help`, the text of its own
// --help), and its entry in main.cpp, which calls ParseCommandArguments(Command::X, the arguments
// after the word). It takes --data and --help at once; its operands are in `operands`, and a
// value it must check (a year, a number) it checks itself, with one line for the user.
// To add an option: one row of kOptions (the commands that take it, its long name, a short
// spelling or none, its value's name or none for a switch, its --help text); the command then
// reads it with OptionGiven / OptionValue after parsing. The manual page man/tallybook.1 must
// name it too (a test holds the page to the tables).

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_backup.h"
#include "platform/printer.h"
#include "platform/values.h"

namespace tallybook {

enum class Command { Program, SetUp, Export, NewYear, Log, Import, Restore, PrintTest };

// The exit status of every command: done; failed or refused; a command line it cannot run; ended
// by Ctrl-C (128 + SIGINT, the status a shell gives a program ended by the interrupt key).
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitBadUsage = 2;
inline constexpr int kExitInterrupted = 130;

// A set of commands, for the rows of the option table.
using CommandSet = unsigned;
constexpr CommandSet Commands(Command c) { return 1u << static_cast<unsigned>(c); }
template <typename... More>
constexpr CommandSet Commands(Command c, More... more) {
    return Commands(c) | Commands(more...);
}

// A command line read against the tables: the command, its operands and the options given.
struct ParsedCommand {
    Command command = Command::Program;
    bool help = false;  // -h or --help
    std::vector<std::string> operands;
    // Each option given, by its long name ("--data"), with its last value ("" for a switch).
    std::map<std::string, std::string, std::less<>> values;
    std::string error;  // empty for a good command line; otherwise one line for the user
};

// Every command, the program first, in the order tallybook --help lists them.
std::vector<Command> EveryCommand();

// The command a first argument names (Program for anything else), and the word of a command.
Command CommandNamed(std::string_view word);
std::string_view CommandWord(Command c);

// Reads a whole command line (the arguments after the program's name): the first argument picks
// the command when it names one. Nothing is checked on disk here.
ParsedCommand ParseCommand(const std::vector<std::string>& args);
// Reads the arguments after the command's word against the options `command` takes.
ParsedCommand ParseCommandArguments(Command command, const std::vector<std::string>& args);

// Whether the option (by its long name) was given, and its value ("" when not given).
bool OptionGiven(const ParsedCommand& parsed, std::string_view name);
std::string OptionValue(const ParsedCommand& parsed, std::string_view name);

// The text shown by `tallybook [COMMAND] --help`.
std::string CommandUsage(Command command);
// "(try --help)", "(try tallybook export --help)": the end of a complaint about a command line.
std::string TryHelp(Command command);

// How many backups of the data files are kept (--backups N; 20 when not given, 0: none made);
// the error of a value that is no such number.
std::string BackupsKeptOf(const ParsedCommand& parsed, int& kept);

// Where the books are: drive A, and the folders of drives B and C.
struct DataLocation {
    std::string dataDir = ".";  // drive A; the current directory unless given
    std::string driveB;         // DATA/drive-b unless given
    std::string driveC;         // DATA/drive-c unless given
    // True for a drive left at its default: its folder is made when the drive is first used.
    bool driveBDefault = false;
    bool driveCDefault = false;
};
// From --data, --drive-b and --drive-c, with the drives' defaults below the data directory.
DataLocation DataLocationOf(const ParsedCommand& parsed);

enum class CommandAction { Run, ShowHelp, ShowVersion };

// What the program and set-up run with.
struct CommandLine : DataLocation {
    Command command = Command::Program;
    CommandAction action = CommandAction::Run;
    PrinterSink printerSink = PrinterSink::SpoolFile;
    PrinterEncoding printerEncoding = PrinterEncoding::Utf8;
    PrinterFormat printerFormat = PrinterFormat::Text;
    std::string printerTarget;  // spool file (DATA/PRINTER.TXT unless given) or shell command
    bool printerInDataFolder = false;  // the target is DATA/PRINTER.TXT, no --printer given
    std::string printerMessages;  // a print command's own output and errors: DATA/PRINTER.LOG
    std::optional<CalendarDate> proposedDate;  // --date: proposed at the date question
    int backupsKept = kDefaultBackupsKept;  // backups of the data files kept in DATA/backups; 0: none
};

struct CommandLineResult {
    CommandLine options;
    std::string error;  // empty for a good command line; otherwise one line for the user
};

// The options of the program or set-up from a parsed command line.
CommandLineResult TerminalCommandLine(const ParsedCommand& parsed);
// Reads the program's own arguments (no command word).
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

// A word the shell takes as it stands: quoted unless it holds only safe characters.
std::string ShellWord(const std::string& word);
// The command that runs the program (`setup` false) or set-up on `dataDir`, as the user would
// type it: "tallybook --data DIR", or without the option for the current directory.
std::string TallybookCommand(const std::string& dataDir, bool setup);

// One line telling how to create or mend the business when `dataDir` lacks a file the program
// reads at start-up (CLASS, BANK or SCREEN); empty when it holds them all. With
// `onlyWhenNoneIsThere` (commands that read only some of them) a folder holding any is let by.
std::string MissingBusinessNotice(const std::string& dataDir, bool onlyWhenNoneIsThere = false);

}  // namespace tallybook
