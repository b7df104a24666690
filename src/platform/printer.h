#pragma once
// The printer channel: lines of text, each closed by carriage return and line feed, with the
// same 80-column wrap as the screen. The bytes go to a sink: a spool file (appended to; the
// command line names it, PRINTER.TXT in the data directory unless told otherwise) or a command
// whose standard input receives them (run by /bin/sh, its standard output and error kept in a
// file). The lines are made of code page 437 bytes, as the screen's; the sink gets them as UTF-8
// text unless it asks for the bytes themselves.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/child_process.h"
#include "platform/unique_fd.h"

namespace tallybook {

enum class PrinterSink { SpoolFile, Pipe };

// What the sink receives: UTF-8 text (each byte as the character the screen shows for it; the line
// ends as they are) for editors, `cat` and print spoolers, or the code page 437 bytes themselves
// for a printer that wants them.
enum class PrinterEncoding { Utf8, Cp437 };

// Lines of text for the sink as they come, or one PDF per print job: the lines of a job are then
// kept in a spool file of the job's own (`jobSpool`) and laid out on pages when the job ends.
enum class PrinterFormat { Text, Pdf };

struct Printer {
    int column = 1;
    PrinterSink sink = PrinterSink::SpoolFile;
    std::string target = "PRINTER.TXT";  // spool file path or command
    // The spool file is the data folder's own PRINTER.TXT (not one the command line named): it is
    // opened as a file inside the folder, never through a link, never a FIFO or a device.
    bool targetInDataFolder = false;
    PrinterEncoding encoding = PrinterEncoding::Utf8;
    PrinterFormat format = PrinterFormat::Text;
    // While a PDF print job is open: the file that receives its lines (the code page 437 bytes as
    // the program writes them), in place of the sink.
    UniqueFd jobSpool;
    // One line for the last row of the screen, shown at the next key wait: where the last PDF
    // print job went.
    std::string notice;
    // Where a print command's own output and error messages go (appended to), so that they never
    // land on the program's screen; empty: they are thrown away.
    std::string commandMessages;
    // The running print command, while its pipe is open. Declared before the pipe, so that
    // when a printer goes away its pipe is closed first and the command, given its end of
    // input, can finish before it is waited for.
    ChildProcess command;
    UniqueFd sinkFd;       // the open spool file or the command's pipe; none while closed
    std::string pending;   // bytes not yet handed to the sink
    // Where the pending bytes are turned into UTF-8 for the sink, kept for the next flush.
    std::unique_ptr<char[]> utf8;
    std::size_t utf8Room = 0;
    // Set when closing found a failure it could not throw: a print command that ended with an
    // error, or bytes that could not be handed on. The main menu reports it.
    bool closeFailed = false;
    // The failure that closing found: the code of the failed hand-on (a spool file on a full disk
    // is DISK FULL), or DEVICE I/O ERROR for a print command that failed.
    int closeFailureCode = 0;
    // The messages file's length when the running (or last) print command started, so that what
    // that command wrote can be told from what earlier ones did; -1 when it writes elsewhere.
    std::int64_t messagesStart = -1;
    // Set when the last print command failed (it could not be given its bytes, or ended with an
    // error); cleared when the next one starts, or once its reason has been shown.
    bool commandFailed = false;
};

// The first line the last print command wrote to the messages file ("lp: not found"), blanks
// and control characters trimmed and cut to fit a screen row; "" when it wrote none or did not
// fail.
std::string PrintCommandReason(const Printer& p);

int Column(const Printer& p);
// Text that reaches past column 80 or fills the pending bytes to the flush threshold.
void WriteWrapping(Printer& p, std::string_view text);
inline constexpr int kPrinterColumns = 80;
inline constexpr std::size_t kPrinterFlushThreshold = 1 << 16;
inline void Write(Printer& p, std::string_view text) {
    // Most texts fit on the line where they start.
    if (text.size() > static_cast<std::size_t>(kPrinterColumns + 1 - p.column) || p.pending.size() + text.size() >= kPrinterFlushThreshold) {
        WriteWrapping(p, text);
        return;
    }
    p.pending.append(text);
    p.column += static_cast<int>(text.size());
}
inline void LineEnd(Printer& p) {
    p.pending.append("\r\n", 2);
    p.column = 1;
}
void WriteLine(Printer& p, std::string_view text);
// The same for a line of a listing, its line end stored without a further call.
inline void WriteLineEnding(Printer& p, std::string_view text) {
    if (!text.empty()) Write(p, text);
    p.pending.push_back('\r');
    p.pending.push_back('\n');
    p.column = 1;
}

// Hands the pending bytes to the sink. A sink that cannot be opened or written is a printer
// failure (ProgramError).
void FlushPrinter(Printer& p);
// Flushes and closes the sink (a pipe's command is waited for); it is opened again on the next
// flush. Never throws: a failure sets closeFailed instead.
void ClosePrinter(Printer& p);
// Throws the printer failure that an earlier close found, once.
void ReportCloseFailure(Printer& p);

}  // namespace tallybook
