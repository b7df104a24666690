/*
 * Tests the command-line parser. ParseCommandLine turns the program's own arguments into options
 * (data directory, drive folders, printer sink and target, date, printer encoding, backups kept)
 * or a one-line error. ParseCommand first takes a command from the first word, then checks the
 * remaining arguments against that command's options. The help texts from CommandUsage are checked
 * against what the parser accepts and against the manual page. The last test runs the built
 * program once for each command to check its --version answer. Table-driven cases pass their
 * arguments, each in brackets, to SCOPED_TRACE, so a failure names its input.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tallybook {
namespace {

// One accepted command line and what it should give; the four paths are as the parser derives
// them, with the defaults built under the data directory.
struct GoodCase {
    std::vector<std::string> args;
    CommandAction action;
    std::string dataDir;
    std::string driveB;
    std::string driveC;
    PrinterSink sink;
    std::string printerTarget;
};

TEST(CommandLineTest, OptionsAndDefaults) {
    // The cases show that the derived paths follow the last --data wherever it stands, while a
    // drive given outright is kept: "--drive-b /mnt/b --data /books" gives drive C
    // "/books/drive-c" but drive B "/mnt/b". A value starting with "|" makes a pipe, and the
    // blanks after the bar are dropped, so "|  lpr" gives "lpr". With both --version and -h, help
    // is chosen.
    const GoodCase cases[] = {
        {{}, CommandAction::Run, ".", "./drive-b", "./drive-c", PrinterSink::SpoolFile,
         "./PRINTER.TXT"},
        // The drives and the spool file follow the data directory, wherever --data stands.
        {{"--drive-b", "/mnt/b", "--data", "/books"}, CommandAction::Run, "/books", "/mnt/b",
         "/books/drive-c", PrinterSink::SpoolFile, "/books/PRINTER.TXT"},
        {{"--data=/books", "--drive-c=/mnt/c"}, CommandAction::Run, "/books", "/books/drive-b",
         "/mnt/c", PrinterSink::SpoolFile, "/books/PRINTER.TXT"},
        {{"--data", "/a", "--data", "/b"}, CommandAction::Run, "/b", "/b/drive-b", "/b/drive-c",
         PrinterSink::SpoolFile, "/b/PRINTER.TXT"},
        {{"--printer", "out.txt"}, CommandAction::Run, ".", "./drive-b", "./drive-c",
         PrinterSink::SpoolFile, "out.txt"},
        {{"--printer", "|lpr -P office"}, CommandAction::Run, ".", "./drive-b", "./drive-c",
         PrinterSink::Pipe, "lpr -P office"},
        {{"--printer=|  lpr", "--data", "d"}, CommandAction::Run, "d", "d/drive-b", "d/drive-c",
         PrinterSink::Pipe, "lpr"},
        // A value may contain "=" and may start with a single "-".
        {{"--data", "-odd=name"}, CommandAction::Run, "-odd=name", "-odd=name/drive-b",
         "-odd=name/drive-c", PrinterSink::SpoolFile, "-odd=name/PRINTER.TXT"},
        {{"--help"}, CommandAction::ShowHelp, ".", "./drive-b", "./drive-c",
         PrinterSink::SpoolFile, "./PRINTER.TXT"},
        {{"--version", "-h"}, CommandAction::ShowHelp, ".", "./drive-b", "./drive-c",
         PrinterSink::SpoolFile, "./PRINTER.TXT"},
        {{"--version"}, CommandAction::ShowVersion, ".", "./drive-b", "./drive-c",
         PrinterSink::SpoolFile, "./PRINTER.TXT"},
    };
    for (const GoodCase& c : cases) {
        std::string shown;
        // The brackets make an empty argument visible in the trace, as in the bad case
        // {"--printer", ""}.
        for (const std::string& a : c.args) shown += "[" + a + "] ";
        SCOPED_TRACE(shown);
        CommandLineResult r = ParseCommandLine(c.args);
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.options.action, c.action);
        EXPECT_EQ(r.options.dataDir, c.dataDir);
        EXPECT_EQ(r.options.driveB, c.driveB);
        EXPECT_EQ(r.options.driveC, c.driveC);
        EXPECT_EQ(r.options.printerSink, c.sink);
        EXPECT_EQ(r.options.printerTarget, c.printerTarget);
        // In every case here the printer message log sits in the data directory under a fixed
        // name.
        EXPECT_EQ(r.options.printerMessages, c.dataDir + "/PRINTER.LOG");
        // A drive left at its default folder is marked so: that folder is made when first used.
        EXPECT_EQ(r.options.driveBDefault, c.driveB.ends_with("/drive-b"));
        EXPECT_EQ(r.options.driveCDefault, c.driveC.ends_with("/drive-c"));
    }
}

// One refused command line and the exact error line it must give.
struct BadCase {
    std::vector<std::string> args;
    std::string error;
};

TEST(CommandLineTest, BadCommandLinesGiveOneLineOfError) {
    // "--drive-b --data x" shows that a following "--" word is not taken as a value, though
    // "-odd=name" above is. "--data-dir=x" is reported by the name before "=". "--help --bogus"
    // shows that parsing goes on after help is asked for.
    const BadCase cases[] = {
        {{"--data"}, "option --data needs a value"},
        {{"--data="}, "option --data needs a value"},
        {{"--drive-b", "--data", "x"}, "option --drive-b needs a value"},
        {{"--printer", ""}, "option --printer needs a value"},
        {{"--printer", "|"}, "option --printer needs a command after |"},
        {{"--printer=| "}, "option --printer needs a command after |"},
        {{"--colour"}, "unknown option --colour (try --help)"},
        {{"--data-dir=x"}, "unknown option --data-dir (try --help)"},
        {{"-x"}, "unknown option -x (try --help)"},
        {{"books"}, "unexpected argument books (try --help)"},
        {{"--help=yes"}, "option --help takes no value"},
        // A bad option is reported even when help is asked for too.
        {{"--help", "--bogus"}, "unknown option --bogus (try --help)"},
    };
    for (const BadCase& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += "[" + a + "] ";
        SCOPED_TRACE(shown);
        // Only the error is compared; the options of a refused line are not checked.
        EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
    }
}


// --date takes a day of the calendar, written YYYY-MM-DD, in the years the date question takes.
TEST(CommandLineTest, DateOption) {
    // A case with month 0 must be refused. Every refused text gets the same message with the text
    // put in.
    const struct {
        const char* text;
        int month, day, year;  // 0: refused
    } cases[] = {
        {"2023-12-29", 12, 29, 2023}, {"2024-02-29", 2, 29, 2024}, {"2000-02-29", 2, 29, 2000},
        {"1900-01-01", 1, 1, 1900},   {"2100-12-31", 12, 31, 2100}, {"2023-02-29", 0, 0, 0},
        {"1900-02-29", 0, 0, 0},      {"2023-04-31", 0, 0, 0},      {"2023-13-01", 0, 0, 0},
        {"2023-00-10", 0, 0, 0},      {"2023-01-00", 0, 0, 0},      {"1899-12-31", 0, 0, 0},
        {"2101-01-01", 0, 0, 0},      {"2023-1-5", 0, 0, 0},        {"29.12.2023", 0, 0, 0},
        {"2023-12-2x", 0, 0, 0},      {"+023-12-29", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CommandLineResult r = ParseCommandLine({"--date", c.text});
        if (c.month == 0) {
            EXPECT_EQ(r.error, std::string("option --date: ") + c.text +
                                   " is no date from 1900 to 2100 written YYYY-MM-DD, such as 2023-12-29");
            continue;
        }
        EXPECT_EQ(r.error, "");
        ASSERT_TRUE(r.options.proposedDate.has_value());
        EXPECT_EQ(r.options.proposedDate->month, c.month);
        EXPECT_EQ(r.options.proposedDate->day, c.day);
        EXPECT_EQ(r.options.proposedDate->year, c.year);
    }
    // With no --date given, no date is proposed.
    EXPECT_FALSE(ParseCommandLine({}).options.proposedDate.has_value());
    // The set-up command refuses --date, and its message calls the command "set-up".
    EXPECT_EQ(ParseCommand({"setup", "--date=2023-12-29"}).error,
              "set-up takes no option --date (try tallybook setup --help)");
}

TEST(CommandLineTest, PrinterEncoding) {
    // Utf8 is the default. The names are matched without regard to case ("CP437", "UTF-8"), and a
    // later --printer-encoding replaces an earlier one.
    EXPECT_EQ(ParseCommandLine({}).options.printerEncoding, PrinterEncoding::Utf8);
    EXPECT_EQ(ParseCommandLine({"--printer-encoding", "cp437"}).options.printerEncoding, PrinterEncoding::Cp437);
    EXPECT_EQ(ParseCommandLine({"--printer-encoding=CP437"}).options.printerEncoding, PrinterEncoding::Cp437);
    EXPECT_EQ(ParseCommandLine({"--printer-encoding=cp437", "--printer-encoding", "UTF-8"}).options.printerEncoding,
              PrinterEncoding::Utf8);
    EXPECT_EQ(ParseCommandLine({"--printer-encoding", "latin1"}).error,
              "option --printer-encoding takes utf-8 or cp437");
}

// The expected command is checked even when an error is expected, because the command is chosen
// from the first word before its options are checked.
struct CommandCase {
    std::vector<std::string> args;
    Command command;
    std::string error;
};

// The first argument names the command; each command takes its own options, and is told so in
// one line that names its own --help.
TEST(CommandLineTest, EachCommandTakesItsOwnOptions) {
    // The error wording depends on the command: "set-up takes no option" for setup, "this command
    // takes no option" for export, "tallybook takes no option" with a plain --help for the
    // program. "-o" is export's short spelling of --output.
    const CommandCase cases[] = {
        {{"setup", "--data", "biz"}, Command::SetUp, ""},
        {{"setup", "--version"}, Command::SetUp, ""},
        {{"setup", "--printer=x"}, Command::SetUp, "set-up takes no option --printer (try tallybook setup --help)"},
        {{"setup", "--drive-b", "b"}, Command::SetUp, "set-up takes no option --drive-b (try tallybook setup --help)"},
        {{"setup", "biz"}, Command::SetUp, "unexpected argument biz (try tallybook setup --help)"},
        {{"setup", "--colour"}, Command::SetUp, "unknown option --colour (try tallybook setup --help)"},
        {{"--year", "2023"}, Command::Program, "tallybook takes no option --year (try --help)"},
        {{"export", "csv", "-o", "out.csv", "--year=2023"}, Command::Export, ""},
        {{"export", "--data", "d", "journal"}, Command::Export, ""},
        {{"export", "journal", "csv"}, Command::Export, "unexpected argument csv (try tallybook export --help)"},
        {{"export", "--printer", "x"}, Command::Export, "this command takes no option --printer (try tallybook export --help)"},
        {{"export", "-o"}, Command::Export, "option -o needs a value"},
        {{"export", "--help=1"}, Command::Export, "option --help takes no value"},
        // A word that names no command is the program's unexpected argument.
        {{"books"}, Command::Program, "unexpected argument books (try --help)"},
    };
    for (const CommandCase& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += "[" + a + "] ";
        SCOPED_TRACE(shown);
        ParsedCommand parsed = ParseCommand(c.args);
        EXPECT_EQ(parsed.command, c.command);
        EXPECT_EQ(parsed.error, c.error);
    }
    // OptionValue is asked for "--output" although "-o" was typed, so a short spelling is found
    // under its long name. DataLocationOf derives drive B from the command's --data the same way
    // ParseCommandLine does, and TerminalCommandLine gives set-up's parse as program options.
    ParsedCommand exported = ParseCommand({"export", "csv", "-o", "out.csv", "--year=2023", "--data", "d"});
    EXPECT_EQ(exported.operands, std::vector<std::string>{"csv"});
    EXPECT_EQ(OptionValue(exported, "--output"), "out.csv");
    EXPECT_EQ(OptionValue(exported, "--year"), "2023");
    EXPECT_FALSE(OptionGiven(exported, "--drive"));
    const DataLocation d = DataLocationOf(exported);
    EXPECT_EQ(d.dataDir, "d");
    EXPECT_EQ(d.driveB, "d/drive-b");
    EXPECT_TRUE(d.driveBDefault);
    EXPECT_TRUE(ParseCommand({"setup", "-h"}).help);
    EXPECT_EQ(TerminalCommandLine(ParseCommand({"setup", "--data=biz"})).options.dataDir, "biz");
}

// The options of a command's --help, as written at the start of its rows: "-o, --output FILE".
std::vector<std::string> OptionsInUsage(const std::string& usage) {
    // Splits the usage at each '\n' and reads only rows starting with two blanks and a dash. For "
    // -o, --output FILE": pos 2, the name stops at the ',' at 4, giving "-o"; the next '-' is at 6
    // and ", " followed the name, so "--output" is read up to the blank; " F" is not ", ", so the
    // row ends.
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < usage.size()) {
        std::size_t end = usage.find('\n', start);
        std::string line = usage.substr(start, end - start);
        start = end + 1;
        if (!line.starts_with("  -")) continue;
        std::size_t pos = 2;
        while (pos < line.size() && line[pos] == '-') {
            std::size_t stop = line.find_first_of(", ", pos);
            names.push_back(line.substr(pos, stop - pos));
            pos = line.find('-', stop);
            // A name not followed by ", " is the last one on its row, so any dash later in the
            // description is never read as an option.
            if (pos == std::string::npos || line.substr(stop, 2) != ", ") break;
        }
    }
    return names;
}

// Every option a command's --help shows is one it takes, in both spellings; and the program's
// --help lists every command.
TEST(CommandLineTest, HelpShowsWhatEachCommandTakes) {
    // Every row of each usage must fit in 80 columns, and at least two option names must be found.
    // Each name given alone must parse either cleanly or with only a missing value, which proves
    // the command knows it. The program's usage must list every other command's word, indented by
    // two blanks.
    for (Command c : EveryCommand()) {
        const std::string usage = CommandUsage(c);
        SCOPED_TRACE(usage);
        std::size_t start = 0;
        while (start < usage.size()) {
            const std::size_t end = usage.find('\n', start);
            EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
            start = end + 1;
        }
        const std::vector<std::string> names = OptionsInUsage(usage);
        EXPECT_GE(names.size(), 2u);
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            const std::string error = ParseCommandArguments(c, {name}).error;
            EXPECT_TRUE(error == "" || error == "option " + name + " needs a value") << error;
        }
        if (c != Command::Program) {
            EXPECT_NE(CommandUsage(Command::Program).find("\n  " + std::string(CommandWord(c)) + " "),
                      std::string::npos);
        }
    }
    // The set-up usage is compared whole, so its wording, its order and the column where
    // descriptions start are fixed.
    EXPECT_EQ(CommandUsage(Command::SetUp),
              "Usage: tallybook setup [OPTION]...\n"
              "Creates the business in the data directory, or changes it: the company's name\n"
              "and address, the banks, the classes with their class menu, the contractors,\n"
              "and the opening balances of an empty register; it also closes a year, as\n"
              "tallybook newyear does.\n"
              "\n"
              "  --data DIR         data directory, drive A: (default: the current directory)\n"
              "  --backups N        keep the newest N backups of the data files, taken before\n"
              "                     a run's first change in DATA/backups (default 20; 0: none)\n"
              "  -h, --help         show this help and exit\n"
              "  --version          show the version and exit\n");
}

// The manual page describes every command and every option the tables hold.
TEST(CommandLineTest, TheManualPageNamesEveryCommandAndOption) {
    // The page is read from the source tree relative to the test directory. The ASSERT stops the
    // test at once when the page is missing or empty, instead of failing once for every name.
    std::ifstream in(std::string(TALLYBOOK_TEST_DIR) + "/../man/tallybook.1", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string page = text.str();
    ASSERT_NE(page, "");
    // roff("--data") gives "\-\-data", the way the page spells it.
    auto roff = [](std::string s) {  // a hyphen is written \- in the page
        std::string out;
        for (char c : s) out += c == '-' ? std::string("\\-") : std::string(1, c);
        return out;
    };
    for (Command c : EveryCommand()) {
        if (c != Command::Program) {
            // Each command must appear in bold as "tallybook" followed by its word.
            EXPECT_NE(page.find(".B tallybook " + std::string(CommandWord(c))), std::string::npos) << CommandWord(c);
        }
        for (const std::string& name : OptionsInUsage(CommandUsage(c))) {
            EXPECT_NE(page.find(roff(name)), std::string::npos) << name;
        }
    }
}

TEST(CommandLineTest, CommandsQuoteADirectoryTheShellWouldSplit) {
    // The second argument selects the set-up command. "." adds no --data; a directory with a blank
    // is put in single quotes; a single quote in it is written as close quote, backslash-quote,
    // reopen quote.
    EXPECT_EQ(TallybookCommand(".", true), "tallybook setup");
    EXPECT_EQ(TallybookCommand("biz/2024", false), "tallybook --data biz/2024");
    EXPECT_EQ(TallybookCommand("My Business", true), "tallybook setup --data 'My Business'");
    EXPECT_EQ(TallybookCommand("Joe's", false), "tallybook --data 'Joe'\\''s'");
}

// How many backups are kept: 20 unless --backups says another number, 0 making none.
TEST(CommandLineTest, BackupsKept) {
    // The number must be from 0 to 9999; a refused value leaves its kept count unchecked.
    const struct {
        std::vector<std::string> args;
        int kept;
        std::string error;
    } cases[] = {
        {{}, 20, ""},
        {{"--backups", "5"}, 5, ""},
        {{"--backups=0", "--data", "d"}, 0, ""},
        {{"--backups", "9999"}, 9999, ""},
        {{"--backups", "10000"}, 20, "option --backups needs a number from 0 to 9999 (0: no backups)"},
        {{"--backups", "-1"}, 20, "option --backups needs a number from 0 to 9999 (0: no backups)"},
        {{"--backups=many"}, 20, "option --backups needs a number from 0 to 9999 (0: no backups)"},
        {{"--backups"}, 20, "option --backups needs a value"},
    };
    for (const auto& c : cases) {
        const CommandLineResult r = ParseCommandLine(c.args);
        EXPECT_EQ(r.error, c.error);
        if (c.error.empty()) {
            EXPECT_EQ(r.options.backupsKept, c.kept);
        }
    }
    // Set-up takes it too; export does not.
    EXPECT_EQ(TerminalCommandLine(ParseCommand({"setup", "--backups", "3"})).options.backupsKept, 3);
    // Export refuses --backups with its "this command" wording.
    EXPECT_EQ(ParseCommand({"export", "csv", "--backups", "3"}).error,
              "this command takes no option --backups (try tallybook export --help)");
}

}  // namespace
}  // namespace tallybook

// Every command answers --version with the version and status 0, before it asks for a data
// folder, a format or a statement file.
TEST(CommandLineTest, EveryCommandAnswersVersion) {
    // The empty command word runs the program itself. "2>&1" makes output on standard error count
    // as well, and at most 255 bytes are read. The output must be exactly the name, the version
    // and one newline, and the process must exit normally with status 0.
    for (const char* command : {"", "setup", "export", "log", "newyear", "import", "restore", "print-test"}) {
        SCOPED_TRACE(command);
        const std::string line = std::string(TALLYBOOK_PROGRAM) + " " + command + " --version 2>&1";
        FILE* pipe = ::popen(line.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char buffer[256] = {};
        const std::size_t got = std::fread(buffer, 1, sizeof buffer - 1, pipe);
        const int status = ::pclose(pipe);
        EXPECT_EQ(std::string(buffer, got), std::string("tallybook ") + TALLYBOOK_VERSION + "\n");
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
}
