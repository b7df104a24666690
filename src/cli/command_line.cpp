/*
 * Parses and describes the command line from two tables. kCommands holds each command's word,
 * operand count and help texts. kOptions holds each option with the set of commands that take it.
 * ParseCommand picks the command from the first argument, and ParseCommandArguments checks each
 * argument against the tables, producing operands and a map from long option name to value.
 * TerminalCommandLine turns the program's parse into a CommandLine with data folder, printer, date
 * and backup settings. CommandUsage builds --help from the same tables.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>

#include "books/data_folder.h"
#include "platform/clock.h"
#include "platform/file_toolkit.h"

namespace tallybook {

namespace {

// One row per command; RowOf throws for a Command that has no row here.
struct CommandRow {
    Command command;
    std::string_view word;      // the argument that names it; empty for the program itself
    std::string_view operands;  // what follows the word in its usage line ("journal|csv")
    // ParseCommandArguments refuses any non-option argument beyond this count.
    std::size_t maxOperands;    // arguments it takes besides its options
    std::string_view summary;   // its line in the list of commands of `tallybook --help`
    std::string_view about;     // the lines under its usage line
    std::string_view notes;     // the lines after its options
};

// The program's own row has an empty word, which CommandNamed skips. The command list of --help
// follows this table's order.
constexpr CommandRow kCommands[] = {
    {Command::Program, "", "", 0, "",
     "Small-business bookkeeping on an 80 x 25 terminal.\n",
     "\n"
     "Printouts (checks, listings, reports, 1099 forms) are appended to PRINTER.TXT in\n"
     "the data directory; send them to a printer instead with --printer '|lp'.\n"
     "Every stored change is added to DATA/CHANGES.LOG (see tallybook log --help).\n"
     "Ctrl-C leaves the program from any screen (exit status 130).\n"
     "Options may also be written --option=VALUE.\n"},
    {Command::SetUp, "setup", "", 0, "create the business in the data directory, or change it",
     "Creates the business in the data directory, or changes it: the company's name\n"
     "and address, the banks, the classes with their class menu, the contractors,\n"
     "and the opening balances of an empty register; it also closes a year, as\n"
     "tallybook newyear does.\n",
     ""},
    {Command::Export, "export", "journal|csv|beancount|carlog|contractors", 1,
     "the books for hledger, ledger, beancount or a spreadsheet",
     "Writes the books for other programs, to standard output unless -o is given.\n"
     "Nothing in the data directory is created or changed.\n"
     "\n"
     "  journal      the register as a journal that hledger and ledger read\n"
     "  csv          the register as CSV, one row per record\n"
     "  beancount    the register for beancount\n"
     "  carlog       the car log as CSV, with the running total of the miles\n"
     "  contractors  the contractors as CSV, with their year totals\n",
     "\n"
     "tallybook export FORMAT --help says what that export writes.\n"
     "Check the running balances with: tallybook export journal | hledger -f - check\n"},
    {Command::NewYear, "newyear", "", 0, "close a year into DIR/YYYY and begin the next one",
     "Closes the year YYYY (the year that ends) of the books in the data directory:\n"
     "TRANSACT, CARLOG and Payck move into DIR/YYYY/ with copies of CLASS, BANK,\n"
     "SCREEN, company and CONTRACT, so that `tallybook --data DIR/YYYY` opens the\n"
     "closed year as it was. The new register starts with one opening-balances\n"
     "record per bank dated 1 January, carrying the closed year's last balances; the\n"
     "car log and the payroll checks start empty and every contractor's year total\n"
     "starts at 0. Checks of the closed year not yet cleared are asked about by the\n"
     "reconciliation of the new year.\n",
     "\n"
     "Says first what the close will do (the records moved, the balances carried, the\n"
     "open checks kept) and asks to go on on a terminal, or when the year is not over\n"
     "yet (today lies in it); --yes goes on without asking. A year not over is refused\n"
     "without a terminal unless --yes is given.\n"
     "Refused while tallybook or set-up runs on DIR, when DIR/YYYY exists, when the\n"
     "register is empty, or while a restore is cut short. Set-up's menu offers the\n"
     "same close.\n"},
    {Command::Log, "log", "", 0, "show the change log of the data directory",
     "Shows DATA/CHANGES.LOG, the trail of every change the program and set-up stored:\n"
     "one line per change, its columns separated by tabs: local time, file, record,\n"
     "field, old value, new value. A new record lists its fields with the old value\n"
     "(new); set-up's change of a text file gives each item it changed, with its\n"
     "old and new text.\n"
     "It only reads, so it may run while the program is open.\n",
     ""},
    {Command::Restore, "restore", "[NAME]", 1, "list the backups, or put the folder back as at one",
     "Without NAME, lists the backups in DATA/backups: name, time, the run that made\n"
     "it, the register's size and the closed years each holds. With NAME, puts the\n"
     "data folder back as it was at that backup, closed years and the registers of\n"
     "drives B and C included (a year folder made since is removed), after backing\n"
     "up the present state, which undoes it. All or nothing: one cut short is\n"
     "finished by the next tallybook restore. Refused while tallybook or set-up runs\n"
     "on DIR. Logged in CHANGES.LOG.\n",
     ""},
    {Command::Import, "import", "FILE", 1, "match a bank's OFX, QFX or CSV statement with the register",
     "Reads the bank's statement FILE (OFX, QFX, or CSV through a column map) and\n"
     "matches each line with the open checks and deposits of the bank: by check\n"
     "number, else by amount within some days; payroll checks of Payck and the open\n"
     "checks of closed years too. Lines the register lacks (fees, interest) are\n"
     "offered as new entries. One screen shows every line with what it will do;\n"
     "W stores all at once (backed up first, logged in CHANGES.LOG), 0 leaves with\n"
     "nothing written. Then the reconciliation's summary for the statement's date\n"
     "and closing balance is shown. A line imported before is never imported again.\n",
     "\n"
     "The CSV map is kept per bank in DATA/IMPORT.RULES, so the next import of that\n"
     "bank needs no --csv option; lines there such as `payee SERVICE CHARGE = 12`\n"
     "propose class 12 for a new entry paid to a payee holding that text.\n"},
    {Command::PrintTest, "print-test", "", 0, "print the check layout's alignment page (PDF)",
     "Makes the alignment page of the check layout in DATA/layouts/check.layout as a\n"
     "PDF in DATA/printouts: a millimetre grid over a US letter sheet and the box of\n"
     "each item of the check (and of its stubs) with its name. Print it on plain\n"
     "paper at actual size, lay it over a sheet of check stock and measure how far\n"
     "the boxes stand from the stock's lines; write that as offset = x, y in the\n"
     "layout file, or ITEM.offset = x, y for one item.\n",
     ""},
};

// One spelling and help text of an option, for a set of commands.
struct OptionRow {
    CommandSet commands;     // the commands that take it
    std::string_view name;   // its long name, "--data"
    std::string_view alias;  // a short spelling ("-o"); empty: none
    std::string_view value;  // the name of its value in --help ("DIR"); empty: a switch
    // Its --help text; each '\n' goes on under the first line. One option may have several rows
    // (another value shown, or another text for other commands); the parser takes the first row
    // of the command's.
    std::string_view help;
};

// Every command, those added later included: each works on a data directory and has a --help.
constexpr CommandSet kEveryCommand = ~0u;

// Order matters. FindOption takes the first row whose name matches and whose set holds the
// command, so the program's --printer value is checked against no row in particular, while its
// help lists both --printer rows. --year has separate rows for export and newyear.
constexpr OptionRow kOptions[] = {
    {kEveryCommand, "--data", "", "DIR", "data directory, drive A: (default: the current directory)"},
    {Commands(Command::Export), "--drive", "", "A|B|C", "the drive that holds TRANSACT (default: A)"},
    {Commands(Command::Program), "--drive-b", "", "DIR",
     "directory of drive B: (default: DATA/drive-b, made when\nfirst used)"},
    {Commands(Command::Export, Command::Restore), "--drive-b", "", "DIR", "directory of drive B: (default: DATA/drive-b)"},
    {Commands(Command::Program), "--drive-c", "", "DIR", "directory of drive C: (default: DATA/drive-c, likewise)"},
    {Commands(Command::Export, Command::Restore), "--drive-c", "", "DIR", "directory of drive C: (default: DATA/drive-c)"},
    {Commands(Command::Export), "--year", "", "YYYY",
     "the year of the register's dates (default: the year a\nfolder such as DIR/2023 is named for, else this year)"},
    {Commands(Command::Export), "--exact", "", "", "amounts as the register holds them, not whole cents"},
    {Commands(Command::Export), "--raw", "", "",
     "CSV texts as they are, without the ' that keeps a\nspreadsheet from running = + - @ as a formula"},
    {Commands(Command::NewYear), "--year", "", "YYYY", "the year that ends (required)"},
    {Commands(Command::NewYear), "--yes", "", "",
     "close without asking, a year not over yet too (for scripts)"},
    {Commands(Command::Export), "--output", "-o", "FILE", "write to FILE instead of standard output"},
    {Commands(Command::Program), "--printer", "", "FILE", "append printed output to FILE (default: DATA/PRINTER.TXT)"},
    {Commands(Command::Program), "--printer", "", "'|CMD'",
     "send printed output to the shell command CMD, e.g. '|lp';\nits own messages go to DATA/PRINTER.LOG"},
    {Commands(Command::Program), "--printer-encoding", "", "utf-8|cp437",
     "printed output as UTF-8 text (the default), or as the\ncode page 437 bytes of the data files, for a printer\nthat wants them"},
    {Commands(Command::PrintTest), "--printer", "", "'|CMD'", "send the page to the shell command CMD, e.g. '|lp'"},
    {Commands(Command::Program), "--printer-format", "", "text|pdf",
     "text lines (the default), or one PDF per print job for a\nlaser printer, in DATA/printouts unless --printer '|CMD'"},
    {Commands(Command::Program), "--date", "", "YYYY-MM-DD",
     "propose this date at the date question instead of today's,\nto enter the entries of another day"},
    {Commands(Command::Program, Command::SetUp, Command::NewYear, Command::Import, Command::Restore), "--backups", "", "N",
     "keep the newest N backups of the data files, taken before\na run's first change in DATA/backups (default 20; 0: none)"},
    {Commands(Command::Log), "--record", "", "N", "only the lines about record N (of any file, or of --file)"},
    {Commands(Command::Log), "--file", "", "FILE",
     "only the lines about FILE, named as the log names it:\nTRANSACT, B:TRANSACT, 2023/TRANSACT (a closed year's)"},
    {Commands(Command::Import), "--bank", "", "N", "the bank account of the statement, 1 or 2 (required)"},
    {Commands(Command::Import), "--days", "", "N",
     "how far apart a line and an entry matched by amount may\nbe dated (default 7)"},
    {Commands(Command::Import), "--dry-run", "", "", "show the matches, write nothing"},
    {Commands(Command::Import), "--no-payroll", "", "", "the payroll checks of Payck are not on this account"},
    {Commands(Command::Import), "--csv-date", "", "N", "CSV: the column of the date (columns count from 1)"},
    {Commands(Command::Import), "--csv-amount", "", "N", "CSV: the column of the amount, negative for money out"},
    {Commands(Command::Import), "--csv-debit", "", "N", "CSV: the column of money out, instead of --csv-amount"},
    {Commands(Command::Import), "--csv-credit", "", "N", "CSV: the column of money in, with --csv-debit"},
    {Commands(Command::Import), "--csv-check", "", "N", "CSV: the column of the check number"},
    {Commands(Command::Import), "--csv-payee", "", "N", "CSV: the column of the payee"},
    {Commands(Command::Import), "--csv-memo", "", "N", "CSV: the column of a memo"},
    {Commands(Command::Import), "--csv-id", "", "N", "CSV: the column of the bank's id of the line"},
    {Commands(Command::Import), "--csv-date-format", "", "FORMAT",
     "CSV: how dates are written (default MM/DD/YYYY;\nYYYY, YY, MM, M, DD, D and what stands between)"},
    {Commands(Command::Import), "--csv-skip", "", "N", "CSV: lines above the first statement line (default 1)"},
    {Commands(Command::Import), "--csv-separator", "", "C", "CSV: the character between cells, or tab (default ,)"},
    {Commands(Command::Import), "--csv-decimal", "", ".|,", "CSV: the decimal separator of amounts (default .)"},
    {Commands(Command::Import), "--encoding", "", "NAME",
     "CSV: utf-8, windows-1252 or latin-1 (default: UTF-8 when\nthe file reads as UTF-8, else Windows-1252)"},
    {kEveryCommand, "--help", "-h", "", "show this help and exit"},
    {kEveryCommand, "--version", "", "", "show the version and exit"},
};

// The width of the left column of --help, from its two-blank indent to the text.
constexpr std::size_t kHelpColumn = 21;

// A linear search; the logic_error means kCommands lacks the Command asked for.
const CommandRow& RowOf(Command command) {
    for (const CommandRow& c : kCommands) {
        if (c.command == command) return c;
    }
    throw std::logic_error("a command without a row in the command table");
}

// True when the command's bit is set in the row's command set.
bool Takes(const OptionRow& o, Command command) { return (o.commands & Commands(command)) != 0; }

// The row of the option spelt `name` (long or short) that `command` takes, or null.
const OptionRow* FindOption(Command command, std::string_view name) {
    // An empty alias is skipped, so it can never match.
    for (const OptionRow& o : kOptions) {
        if ((o.name == name || (!o.alias.empty() && o.alias == name)) && Takes(o, command)) return &o;
    }
    return nullptr;
}

// Ignores which commands take the option; it only tells "takes no option" apart from "unknown
// option".
bool AnyCommandTakes(std::string_view name) {
    return std::any_of(std::begin(kOptions), std::end(kOptions),
                       [&](const OptionRow& o) { return o.name == name || o.alias == name; });
}

// Who is named in "... takes no option X". The other commands' complaints already start with
// "tallybook COMMAND:".
std::string Who(Command command) {
    if (command == Command::SetUp) return "set-up";
    if (command == Command::Program) return "tallybook";
    return "this command";
}

// The left column of an option in --help: "-o, --output FILE".
std::string OptionForm(const OptionRow& o) {
    // "-o, --output FILE" for the output option, "--yes" for a switch without alias or value.
    std::string form;
    if (!o.alias.empty()) form.append(o.alias).append(", ");
    form.append(o.name);
    if (!o.value.empty()) form.append(" ").append(o.value);
    return form;
}

// "  LEFT               text", the text's further lines under its first.
void AppendHelpRow(std::string& out, std::string_view left, std::string_view text) {
    // When the left column plus two blanks passes column 21, it gets a line of its own and the
    // text starts on the next line. "  --printer-encoding utf-8|cp437" is such a case, while "
    // --data DIR" (12 characters) is padded to 21.
    std::string line = "  ";
    line.append(left);
    if (line.size() + 2 > kHelpColumn) {
        out += line + "\n";
        line.clear();
    }
    // Only pads: the line is at most 19 characters here, or empty.
    line.resize(kHelpColumn, ' ');
    std::size_t start = 0;
    // Each '\n'-separated piece of the text gets its own output line; the pieces after the first
    // are indented 21 blanks.
    for (;;) {
        const std::size_t end = text.find('\n', start);
        out += line;
        out.append(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        out += "\n";
        if (end == std::string_view::npos) break;
        start = end + 1;
        line.assign(kHelpColumn, ' ');
    }
}

std::string InDataDir(const std::string& dataDir, std::string_view name) {
    return (std::filesystem::path(dataDir) / name).string();
}

// "|COMMAND" pipes to the command; anything else names the spool file.
std::string SetPrinter(CommandLine& c, const std::string& value) {
    // The value is never empty, because the parser refuses empty values. Anything not starting
    // with '|', such as "lp", is taken as a spool file name.
    if (value.front() != '|') {
        c.printerSink = PrinterSink::SpoolFile;
        c.printerTarget = value;
        return {};
    }
    // Blanks and tabs after the '|' are skipped: "| lp -d x" runs "lp -d x", and "|" alone is
    // refused.
    std::size_t start = value.find_first_not_of(" \t", 1);
    if (start == std::string::npos) return "option --printer needs a command after |";
    c.printerSink = PrinterSink::Pipe;
    c.printerTarget = value.substr(start);
    return {};
}

// The date of --date: YYYY-MM-DD, a day of the calendar from 1900 to 2100 (the years the date
// question takes); none for anything else.
std::optional<CalendarDate> ParseDate(const std::string& text) {
    // Only the exact form passes: ten characters with '-' at positions 4 and 7, so "2023-1-05" is
    // refused.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int fields[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8};
    const std::size_t lengths[3] = {4, 2, 2};
    // Every character of the three fields must be a digit, so a sign or a blank is refused.
    for (int f = 0; f < 3; ++f) {
        for (std::size_t i = starts[f]; i < starts[f] + lengths[f]; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            fields[f] = fields[f] * 10 + (text[i] - '0');
        }
    }
    // Fields are taken as month, day and year: "2023-12-29" gives month 12, day 29, year 2023.
    const CalendarDate d{fields[1], fields[2], fields[0]};
    // The year range is tested here; the month and day must pass IsDateOfYear for that year.
    if (d.year < 1900 || d.year > 2100 || !IsDateOfYear(d.year, d.month, d.day)) return std::nullopt;
    return d;
}

}  // namespace

std::vector<Command> EveryCommand() {
    std::vector<Command> all;
    for (const CommandRow& c : kCommands) all.push_back(c.command);
    return all;
}

// A word that names no command gives Program. ParseCommand then parses it as one of the program's
// own arguments, where it is refused as unexpected because the program takes no operands.
Command CommandNamed(std::string_view word) {
    for (const CommandRow& c : kCommands) {
        if (!c.word.empty() && c.word == word) return c.command;
    }
    return Command::Program;
}

std::string_view CommandWord(Command c) { return RowOf(c).word; }

ParsedCommand ParseCommand(const std::vector<std::string>& args) {
    // A command's word is dropped before its arguments are parsed. For the program the first
    // argument stays, so "tallybook foo" reports "unexpected argument foo".
    const Command command = args.empty() ? Command::Program : CommandNamed(args.front());
    if (command == Command::Program) return ParseCommandArguments(command, args);
    return ParseCommandArguments(command, {args.begin() + 1, args.end()});
}

ParsedCommand ParseCommandArguments(Command command, const std::vector<std::string>& args) {
    ParsedCommand result;
    result.command = command;
    const CommandRow& row = RowOf(command);
    // Arguments are taken in order, and the first error ends the parse with what was gathered so
    // far.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" counts as an option and is reported as unknown, since no row is spelt "-".
        if (!arg.starts_with("-")) {
            if (result.operands.size() >= row.maxOperands) {
                result.error = "unexpected argument " + arg + " " + TryHelp(command);
                return result;
            }
            result.operands.push_back(arg);
            continue;
        }
        // --name=VALUE, --name VALUE, or -o VALUE; a value never starts with "--".
        const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
        const std::string name = arg.substr(0, equals);
        const OptionRow* option = FindOption(command, name);
        if (option == nullptr) {
            // A name some other command takes gives "... takes no option --yes"; any other name is
            // unknown.
            result.error = (AnyCommandTakes(name) ? Who(command) + " takes no option " : "unknown option ") +
                           name + " " + TryHelp(command);
            return result;
        }
        // Values are keyed by the long name, so "-o F" and "--output F" land in the same entry. A
        // repeated option keeps its last value.
        const std::string canonical(option->name);
        if (option->value.empty()) {
            if (equals != std::string::npos) {
                result.error = "option " + name + " takes no value";
                return result;
            }
            // A switch is stored with an empty value; OptionGiven tests only whether it is
            // present.
            result.values[canonical] = "";
            continue;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
            value = args[++i];
        }
        // A missing value and "--data=" are both refused, so every stored value of an option that
        // takes one is non-empty.
        if (value.empty()) {
            result.error = "option " + name + " needs a value";
            return result;
        }
        result.values[canonical] = value;
    }
    // Set only after every argument was accepted, so an earlier error wins over --help.
    result.help = OptionGiven(result, "--help");
    return result;
}

bool OptionGiven(const ParsedCommand& parsed, std::string_view name) {
    return parsed.values.find(name) != parsed.values.end();
}

// An option not given reads as "", which DataLocationOf relies on for the drive directories.
std::string OptionValue(const ParsedCommand& parsed, std::string_view name) {
    auto it = parsed.values.find(name);
    return it == parsed.values.end() ? std::string() : it->second;
}

std::string CommandUsage(Command command) {
    const CommandRow& row = RowOf(command);
    std::string out = "Usage: tallybook ";
    if (!row.word.empty()) out.append(row.word).append(" ");
    if (!row.operands.empty()) out.append(row.operands).append(" ");
    out += "[OPTION]...\n";
    // Only the program's help gets a second usage line, the list of commands and an "Options:"
    // heading.
    if (command == Command::Program) out += "       tallybook COMMAND [OPTION]...\n";
    out += row.about;
    if (command == Command::Program) {
        out += "\nCommands (each has its own --help: tallybook COMMAND --help):\n";
        for (const CommandRow& c : kCommands) {
            if (c.word.empty()) continue;
            AppendHelpRow(out, c.word, c.summary);
        }
        out += "\nOptions:\n";
    } else {
        out += "\n";
    }
    // Every row the command takes is shown, including the program's two --printer rows.
    for (const OptionRow& o : kOptions) {
        if (Takes(o, command)) AppendHelpRow(out, OptionForm(o), o.help);
    }
    out += row.notes;
    return out;
}

std::string TryHelp(Command command) {
    if (command == Command::Program) return "(try --help)";
    return "(try tallybook " + std::string(RowOf(command).word) + " --help)";
}

// kept gets the default first, so it holds a number even when an error is returned.
std::string BackupsKeptOf(const ParsedCommand& parsed, int& kept) {
    kept = kDefaultBackupsKept;
    if (!OptionGiven(parsed, "--backups")) return {};
    const std::string value = OptionValue(parsed, "--backups");
    // Up to four digits only, so std::stoi cannot overflow. "-1" is refused on its '-', and the
    // parser already refuses an empty value.
    if (value.size() > 4 || value.find_first_not_of("0123456789") != std::string::npos) {
        return "option --backups needs a number from 0 to 9999 (0: no backups)";
    }
    kept = std::stoi(value);
    return {};
}

DataLocation DataLocationOf(const ParsedCommand& parsed) {
    DataLocation d;
    if (OptionGiven(parsed, "--data")) d.dataDir = OptionValue(parsed, "--data");
    d.driveB = OptionValue(parsed, "--drive-b");
    d.driveC = OptionValue(parsed, "--drive-c");
    // The flags record that no directory was given, before the defaults fill in the paths.
    d.driveBDefault = d.driveB.empty();
    d.driveCDefault = d.driveC.empty();
    if (d.driveBDefault) d.driveB = InDataDir(d.dataDir, "drive-b");
    if (d.driveCDefault) d.driveC = InDataDir(d.dataDir, "drive-c");
    return d;
}

// Checks run in a fixed order, and the first failure is returned with the options set so far.
CommandLineResult TerminalCommandLine(const ParsedCommand& parsed) {
    CommandLineResult result;
    CommandLine& c = result.options;
    c.command = parsed.command;
    // A parse error is passed on before anything is derived.
    if (!parsed.error.empty()) {
        result.error = parsed.error;
        return result;
    }
    // Assigns only the DataLocation part of the CommandLine.
    static_cast<DataLocation&>(c) = DataLocationOf(parsed);
    if (OptionGiven(parsed, "--printer")) {
        result.error = SetPrinter(c, OptionValue(parsed, "--printer"));
        if (!result.error.empty()) return result;
    }
    if (OptionGiven(parsed, "--printer-encoding")) {
        std::string name = OptionValue(parsed, "--printer-encoding");
        // Compared in lower case, so "UTF-8", "Utf8" and "CP437" are all accepted.
        for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (name == "utf-8" || name == "utf8") {
            c.printerEncoding = PrinterEncoding::Utf8;
        } else if (name == "cp437") {
            c.printerEncoding = PrinterEncoding::Cp437;
        } else {
            result.error = "option --printer-encoding takes utf-8 or cp437";
            return result;
        }
    }
    if (OptionGiven(parsed, "--printer-format")) {
        const std::string name = OptionValue(parsed, "--printer-format");
        if (name == "text") {
            c.printerFormat = PrinterFormat::Text;
        } else if (name == "pdf") {
            c.printerFormat = PrinterFormat::Pdf;
        } else {
            result.error = "option --printer-format takes text or pdf";
            return result;
        }
    }
    // Only an explicit --printer file is refused with PDF. This check runs before the default
    // PRINTER.TXT is filled in below, and a pipe sets a different sink.
    if (c.printerFormat == PrinterFormat::Pdf && c.printerSink == PrinterSink::SpoolFile &&
        OptionGiven(parsed, "--printer")) {
        result.error = "PDF printouts go to DATA/printouts or to a command (--printer '|lp'), not to a file";
        return result;
    }
    if (OptionGiven(parsed, "--date")) {
        const std::string text = OptionValue(parsed, "--date");
        c.proposedDate = ParseDate(text);
        if (!c.proposedDate) {
            result.error = "option --date: " + text + " is no date from 1900 to 2100 written YYYY-MM-DD, such as 2023-12-29";
            return result;
        }
    }
    result.error = BackupsKeptOf(parsed, c.backupsKept);
    if (!result.error.empty()) return result;
    // An empty target here means no --printer was given, since a pipe sets the command as its
    // target.
    if (c.printerTarget.empty()) {
        c.printerTarget = InDataDir(c.dataDir, "PRINTER.TXT");
        c.printerInDataFolder = true;
    }
    c.printerMessages = InDataDir(c.dataDir, "PRINTER.LOG");
    // --help outranks --version when both are given.
    if (parsed.help) {
        c.action = CommandAction::ShowHelp;
    } else if (OptionGiven(parsed, "--version")) {
        c.action = CommandAction::ShowVersion;
    }
    return result;
}

// Parses every argument as the program's own, so a command word such as "setup" is refused here as
// an unexpected argument.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    return TerminalCommandLine(ParseCommandArguments(Command::Program, args));
}

// A word made only of characters the shell leaves alone is returned unchanged. Anything else, the
// empty word included, is wrapped in single quotes, with each ' written as '\'': "it's" gives
// 'it'\''s'.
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

std::string TallybookCommand(const std::string& dataDir, bool setup) {
    std::string command = setup ? "tallybook setup" : "tallybook";
    // The current directory needs no --data.
    if (dataDir != ".") command += " --data " + ShellWord(dataDir);
    return command;
}

// All required files missing gives the "no business" notice, even when onlyWhenNoneIsThere is set.
// Some missing gives the "incomplete" notice, listed in table order, only when the flag is false.
// None missing gives "".
std::string MissingBusinessNotice(const std::string& dataDir, bool onlyWhenNoneIsThere) {
    std::string missing;
    std::size_t missingCount = 0;
    for (std::string_view name : kRequiredBusinessFiles) {
        if (LeadsToRegularFile(dataDir + "/" + std::string(name))) continue;
        missing += missing.empty() ? "" : ", ";
        missing += name;
        ++missingCount;
    }
    if (missing.empty()) return {};
    if (missingCount == kRequiredBusinessFiles.size()) {
        return "there is no business in " + dataDir + " yet; create one with: " +
               TallybookCommand(dataDir, true);
    }
    if (onlyWhenNoneIsThere) return {};
    return "the business in " + dataDir + " is incomplete (" + missing +
           " missing); mend it with: " + TallybookCommand(dataDir, true);
}

}  // namespace tallybook
