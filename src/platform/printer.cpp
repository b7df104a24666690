#include "platform/printer.h"

#include <cerrno>

#include "platform/program_error.h"

namespace tallybook {

namespace {

constexpr int kPrinterColumns = 80;
constexpr std::size_t kFlushThreshold = 1 << 16;

void OpenSink(Printer& p) {
    if (p.sink == PrinterSink::SpoolFile) {
        p.stream = std::fopen(p.target.c_str(), "ab");
    } else {
        p.stream = ::popen(p.target.c_str(), "w");
    }
    if (p.stream == nullptr) {
        // The bytes cannot be delivered; keeping them would fail again at every later key wait.
        p.pending.clear();
        throw ProgramError{errc::DeviceUnavailable};
    }
}

}  // namespace

int Column(const Printer& p) { return p.column; }

void Write(Printer& p, std::string_view text) {
    for (char c : text) {
        if (p.column > kPrinterColumns) LineEnd(p);
        p.pending.push_back(c);
        ++p.column;
    }
    if (p.pending.size() >= kFlushThreshold) FlushPrinter(p);
}

void LineEnd(Printer& p) {
    p.pending += "\r\n";
    p.column = 1;
}

void WriteLine(Printer& p, std::string_view text) {
    Write(p, text);
    LineEnd(p);
}

void FlushPrinter(Printer& p) {
    if (p.pending.empty()) return;
    if (p.stream == nullptr) OpenSink(p);
    std::size_t written = std::fwrite(p.pending.data(), 1, p.pending.size(), p.stream);
    bool ok = written == p.pending.size() && std::fflush(p.stream) == 0;
    p.pending.clear();
    if (!ok) {
        int err = errno;
        std::FILE* stream = p.stream;
        p.stream = nullptr;
        if (p.sink == PrinterSink::Pipe) {
            ::pclose(stream);
        } else {
            std::fclose(stream);
        }
        throw ProgramError{err == ENOSPC ? errc::DiskFull : errc::DeviceIoError};
    }
}

void ClosePrinter(Printer& p) {
    try {
        FlushPrinter(p);
    } catch (const ProgramError&) {
        p.closeFailed = true;
    }
    if (p.stream == nullptr) return;
    // A print command that exits with a failure (or is killed) did not print what it was given.
    const int status = p.sink == PrinterSink::Pipe ? ::pclose(p.stream) : std::fclose(p.stream);
    if (status != 0) p.closeFailed = true;
    p.stream = nullptr;
}

void ReportCloseFailure(Printer& p) {
    if (!p.closeFailed) return;
    p.closeFailed = false;
    throw ProgramError{errc::DeviceIoError};
}

}  // namespace tallybook
