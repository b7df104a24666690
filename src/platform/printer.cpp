#include "platform/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/code_page_437.h"
#include "platform/file_toolkit.h"
#include "platform/program_error.h"
#include "platform/system_calls.h"

namespace tallybook {

namespace {


// Starts the print command with a pipe to its standard input. Its standard output and error go
// to the messages file (or nowhere when that cannot be opened), never to the terminal, where
// they would land in the middle of a screen. The signals this program ignores are given back
// their usual action, so the command behaves as it would when started from a shell. Returns the
// pipe's writing end, none when the command could not be started.
UniqueFd StartCommand(Printer& p) {
    UniqueFd messages;
    if (!p.commandMessages.empty()) {
        // PRINTER.LOG lies in the data folder: a link or what is not a regular file there is not
        // written to, and the messages are thrown away instead.
        try {
            messages = OpenFileInFolder(p.commandMessages, O_WRONLY | O_CREAT | O_APPEND);
        } catch (const FileError&) {
        }
    }
    p.messagesStart = -1;
    p.commandFailed = false;
    struct stat st {};
    if (messages.valid() && systemCalls.fstat(messages.get(), &st) == 0) p.messagesStart = st.st_size;
    if (!messages.valid()) messages = UniqueFd(systemCalls.open("/dev/null", O_WRONLY | O_CLOEXEC, 0));
    if (!messages.valid()) return {};
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return {};
    const UniqueFd readEnd(pipeEnds[0]);
    UniqueFd writeEnd(pipeEnds[1]);
    p.command = StartShellCommand(p.target, readEnd.get(), messages.get());
    if (!p.command.running()) return {};
    return writeEnd;
}

// Closes the sink; for a command, waits for it. Nonzero when the sink could not be closed
// cleanly or the command did not end with success.
int CloseSink(Printer& p) {
    int status = systemCalls.close(p.sinkFd.release());
    if (p.sink == PrinterSink::Pipe && p.command.running() && p.command.Wait() != 0) status = -1;
    return status;
}

// The bytes the sink receives for `pending`: UTF-8, each code page 437 byte as its character but
// carriage returns and line feeds as they are (made in the printer's buffer, kept from flush to
// flush), or the bytes themselves.
std::string_view SinkBytes(Printer& p) {
    if (p.encoding == PrinterEncoding::Cp437) return p.pending;
    // Most printouts are plain ASCII throughout: then the bytes go as they are.
    const std::size_t same = Cp437TextSameInUtf8(p.pending);
    if (same == p.pending.size()) return p.pending;
    const std::size_t room = 3 * p.pending.size();
    if (room > p.utf8Room) {
        p.utf8 = std::make_unique_for_overwrite<char[]>(room);
        p.utf8Room = room;
    }
    std::memcpy(p.utf8.get(), p.pending.data(), same);
    const std::string_view rest = std::string_view(p.pending).substr(same);
    return {p.utf8.get(), same + Cp437TextToUtf8(rest, p.utf8.get() + same)};
}

void OpenSink(Printer& p) {
    if (p.sink == PrinterSink::SpoolFile && p.targetInDataFolder) {
        try {
            p.sinkFd = OpenFileInFolder(p.target, O_WRONLY | O_CREAT | O_APPEND);
        } catch (const FileError& e) {
            p.pending.clear();
            if (e.refusal != FileRefusal::None) throw ProgramErrorOf(e);
            throw ProgramError{errc::DeviceUnavailable};
        }
    } else if (p.sink == PrinterSink::SpoolFile) {
        p.sinkFd = UniqueFd(systemCalls.open(p.target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    } else {
        p.sinkFd = StartCommand(p);
    }
    if (!p.sinkFd.valid()) {
        // The bytes cannot be delivered; keeping them would fail again at every later key wait.
        p.pending.clear();
        throw ProgramError{errc::DeviceUnavailable};
    }
}

}  // namespace

std::string PrintCommandReason(const Printer& p) {
    if (!p.commandFailed || p.messagesStart < 0 || p.commandMessages.empty()) return {};
    std::string messages;
    try {
        bool exists = false;
        messages = ReadWholeFile(p.commandMessages, &exists);
    } catch (const FileError&) {
        return {};
    }
    if (static_cast<std::int64_t>(messages.size()) <= p.messagesStart) return {};
    std::string_view rest = std::string_view(messages).substr(static_cast<std::size_t>(p.messagesStart));
    std::string line;
    // The first line that says anything; a screen row shows plain characters only.
    for (std::size_t at = 0; at < rest.size() && line.empty();) {
        const std::size_t end = std::min(rest.find('\n', at), rest.size());
        for (char c : rest.substr(at, end - at)) line += (c >= ' ' && c < 127) ? c : ' ';
        line.erase(0, std::min(line.find_first_not_of(' '), line.size()));
        line.erase(line.find_last_not_of(' ') + 1);
        at = end + 1;
    }
    return line.substr(0, 78);
}

int Column(const Printer& p) { return p.column; }

void WriteWrapping(Printer& p, std::string_view text) {
    // As many characters at a time as fit on the line; a character that finds the line full
    // first goes on the next one.
    std::size_t done = 0;
    while (done < text.size()) {
        if (p.column > kPrinterColumns) LineEnd(p);
        const std::size_t room = static_cast<std::size_t>(kPrinterColumns + 1 - p.column);
        const std::size_t n = std::min(room, text.size() - done);
        p.pending.append(text.data() + done, n);
        p.column += static_cast<int>(n);
        done += n;
    }
    if (p.pending.size() >= kPrinterFlushThreshold) FlushPrinter(p);
}

void WriteLine(Printer& p, std::string_view text) {
    Write(p, text);
    LineEnd(p);
}

void FlushPrinter(Printer& p) {
    if (p.pending.empty()) return;
    if (p.jobSpool.valid()) {
        // A PDF job's lines: kept as they are until the job is laid out.
        const bool kept = WriteAllBytes(p.jobSpool.get(), p.pending);
        const int err = errno;
        p.pending.clear();
        if (!kept) throw ProgramError{err == ENOSPC ? errc::DiskFull : errc::DeviceIoError};
        return;
    }
    // PDF printing with no job open keeps the lines until a job takes them.
    if (p.format == PrinterFormat::Pdf) return;
    if (!p.sinkFd.valid()) OpenSink(p);
    const std::string_view bytes = SinkBytes(p);
    const bool ok = WriteAllBytes(p.sinkFd.get(), bytes);
    p.pending.clear();
    if (!ok) {
        int err = errno;
        CloseSink(p);
        if (p.sink == PrinterSink::Pipe) p.commandFailed = true;
        throw ProgramError{err == ENOSPC ? errc::DiskFull : errc::DeviceIoError};
    }
}

void ClosePrinter(Printer& p) {
    try {
        FlushPrinter(p);
    } catch (const ProgramError& e) {
        p.closeFailed = true;
        p.closeFailureCode = e.code;
    }
    if (!p.sinkFd.valid()) return;
    // A print command that exits with a failure (or is killed) did not print what it was given.
    if (CloseSink(p) != 0 && !p.closeFailed) {
        if (p.sink == PrinterSink::Pipe) p.commandFailed = true;
        p.closeFailed = true;
        p.closeFailureCode = errc::DeviceIoError;
    }
}

void ReportCloseFailure(Printer& p) {
    if (!p.closeFailed) return;
    p.closeFailed = false;
    throw ProgramError{p.closeFailureCode != 0 ? p.closeFailureCode : errc::DeviceIoError};
}

}  // namespace tallybook
