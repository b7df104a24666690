/*
 * Checks ParseCommandLine against tables of argument lists: accepted lists with every option they
 * must produce, rejected lists with the one-line error each must give, and the --backups count.
 * Each row runs in a loop under a SCOPED_TRACE that names its arguments, so a failing row can be
 * told apart from the others. The expected drives, spool file and printer log follow the data
 * directory, wherever --data stands and however often it is given.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallybook {
namespace {

// One accepted argument list and the options it must give; the printer log and the default-drive
// flags are not listed, because the loop derives them from dataDir and the drive paths.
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
        // Brackets show each argument whole, so an empty argument or one holding blanks, such as
        // "|lpr -P office", stays visible in the trace.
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
        // The printer log always sits in the data directory: with --data /books it is expected at
        // /books/PRINTER.LOG.
        EXPECT_EQ(r.options.printerMessages, c.dataDir + "/PRINTER.LOG");
        // A drive left at its default folder is marked so: that folder is made when first used.
        EXPECT_EQ(r.options.driveBDefault, c.driveB.ends_with("/drive-b"));
        // The flag is derived from the expected path, so --drive-c=/mnt/c expects false while the
        // default ./drive-c expects true.
        EXPECT_EQ(r.options.driveCDefault, c.driveC.ends_with("/drive-c"));
    }
}

// A rejected argument list and the exact error text it must give.
struct BadCase {
    std::vector<std::string> args;
    std::string error;
};

TEST(CommandLineTest, BadCommandLinesGiveOneLineOfError) {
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
        // Only the error is compared; whatever options were parsed alongside it are not checked.
        EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
    }
}

// How many backups are kept: 20 unless --backups says another number, 0 making none.
TEST(CommandLineTest, BackupsKept) {
    // The kept count is asserted only for rows without an error, so the 20 in the error rows is
    // never checked.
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
        // A rejected value gives no promise about backupsKept, so it is compared only when the
        // line parsed.
        if (c.error.empty()) {
            EXPECT_EQ(r.options.backupsKept, c.kept);
        }
    }
}

}  // namespace
}  // namespace tallybook
