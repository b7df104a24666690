#include "platform/printer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/program_error.h"
#include "support/harness.h"

namespace tallybook {
namespace {

using test::FailureCode;
using test::TempDir;

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each visit's printout is handed on when the printer is closed; the spool file keeps what
// earlier visits and earlier runs printed.
TEST(Printer, SpoolFileIsAppendedToAcrossClosings) {
    TempDir dir;
    const std::string spool = dir.file("PRINTER.TXT");
    {
        std::ofstream(spool, std::ios::binary) << "earlier run\r\n";
    }
    Printer p;
    p.sink = PrinterSink::SpoolFile;
    p.target = spool;
    WriteLine(p, "first");
    ClosePrinter(p);
    Write(p, std::string(85, 'x'));
    LineEnd(p);
    ClosePrinter(p);
    EXPECT_EQ(Contents(spool),
              "earlier run\r\nfirst\r\n" + std::string(80, 'x') + "\r\nxxxxx\r\n");
}

// Printouts reach the sink as UTF-8 text by default: each code page 437 byte as the character the
// screen shows for it, the line ends as they are, the wrap still at 80 characters. With the
// cp437 encoding the bytes go as they are, for a printer that wants them.
TEST(Printer, PrintoutsAreUtf8TextUnlessTheBytesAreAskedFor) {
    TempDir dir;
    const std::string line = "Jos\x82 \xA5\xA4" "ez \x9C" "1.50 \x01\xC4\xFE";
    const std::string wide(82, '\x82');
    struct Case {
        PrinterSink sink;
        PrinterEncoding encoding;
        std::string expected;
    } cases[] = {
        {PrinterSink::SpoolFile, PrinterEncoding::Utf8,
         "Jos\u00E9 \u00D1\u00F1ez \u00A31.50 \u263A\u2500\u25A0\r\n" + [] {
             std::string s;
             for (int i = 0; i < 80; ++i) s += "\u00E9";
             return s + "\r\n\u00E9\u00E9\r\n";
         }()},
        {PrinterSink::Pipe, PrinterEncoding::Utf8, ""},
        {PrinterSink::SpoolFile, PrinterEncoding::Cp437,
         line + "\r\n" + wide.substr(0, 80) + "\r\n" + wide.substr(80) + "\r\n"},
        {PrinterSink::Pipe, PrinterEncoding::Cp437, ""},
    };
    cases[1].expected = cases[0].expected;
    cases[3].expected = cases[2].expected;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        const std::string out = dir.file("out" + std::to_string(n++));
        Printer p;
        p.sink = c.sink;
        p.target = c.sink == PrinterSink::Pipe ? "cat > '" + out + "'" : out;
        p.encoding = c.encoding;
        WriteLine(p, line);
        FlushPrinter(p);  // a flush between the lines changes nothing
        Write(p, wide);
        LineEnd(p);
        ClosePrinter(p);
        EXPECT_FALSE(p.closeFailed);
        EXPECT_EQ(Contents(out), c.expected);
    }
    EXPECT_EQ(Printer{}.encoding, PrinterEncoding::Utf8);
}

TEST(Printer, PipeHandsTheBytesToTheCommand) {
    TempDir dir;
    const std::string out = dir.file("piped");
    Printer p;
    p.sink = PrinterSink::Pipe;
    p.target = "cat > '" + out + "'";
    WriteLine(p, "one");
    WriteLine(p, "two");
    ClosePrinter(p);  // waits for the command
    EXPECT_EQ(Contents(out), "one\r\ntwo\r\n");
}

// Whatever the command writes itself (a "not found" from the shell, a job number) goes to the
// messages file, appended to, and never onto the terminal; a command that fails is still
// reported.
TEST(Printer, TheCommandsOwnMessagesGoToTheMessagesFile) {
    TempDir dir;
    const std::string out = dir.file("piped");
    const std::string messages = dir.file("PRINTER.LOG");
    Printer p;
    p.sink = PrinterSink::Pipe;
    p.commandMessages = messages;
    p.target = "echo job 1 queued; echo warning >&2; cat > '" + out + "'";
    WriteLine(p, "one");
    ClosePrinter(p);
    EXPECT_FALSE(p.closeFailed);
    EXPECT_EQ(Contents(out), "one\r\n");
    EXPECT_EQ(Contents(messages), "job 1 queued\nwarning\n");

    // The program ignores SIGPIPE, so that a command that ends before reading fails the write
    // instead of ending the program; this test does the same.
    auto previous = std::signal(SIGPIPE, SIG_IGN);
    p.target = "no-such-print-command-here";
    WriteLine(p, "two");
    ClosePrinter(p);
    std::signal(SIGPIPE, previous);
    EXPECT_TRUE(p.closeFailed);
    const std::string all = Contents(messages);
    EXPECT_EQ(all.substr(0, 21), "job 1 queued\nwarning\n");
    EXPECT_NE(all.find("no-such-print-command-here"), std::string::npos) << all;
}

TEST(Printer, ASinkThatCannotBeOpenedIsAPrinterFailureAndTheBytesAreDropped) {
    TempDir dir;
    Printer p;
    p.sink = PrinterSink::SpoolFile;
    p.target = dir.file("no-such-folder/PRINTER.TXT");
    WriteLine(p, "lost");
    EXPECT_EQ(FailureCode([&] { FlushPrinter(p); }), errc::DeviceUnavailable);
    EXPECT_TRUE(p.pending.empty());
    EXPECT_EQ(FailureCode([&] { FlushPrinter(p); }), 0);  // nothing left to fail again
}

// The bytes reach the command, but the command fails: nothing may have been printed. Closing
// cannot throw (it runs on the error path too), so the failure is kept for the main menu.
TEST(Printer, APrintCommandThatFailsIsReportedOnce) {
    Printer p;
    p.sink = PrinterSink::Pipe;
    p.target = "cat > /dev/null; exit 3";
    WriteLine(p, "a check");
    ClosePrinter(p);
    EXPECT_TRUE(p.closeFailed);
    EXPECT_EQ(FailureCode([&] { ReportCloseFailure(p); }), errc::DeviceIoError);
    EXPECT_EQ(FailureCode([&] { ReportCloseFailure(p); }), 0);

    p.target = "cat > /dev/null";
    WriteLine(p, "the next check");
    ClosePrinter(p);
    EXPECT_EQ(FailureCode([&] { ReportCloseFailure(p); }), 0);
}

}  // namespace
}  // namespace tallybook
