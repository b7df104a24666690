/*
 * Builds the change-log lines for a year close and hands them to LogLinesOnce. SnapshotBeforeClose
 * reads CONTRACT's bytes and counts the whole records of the register, car log and payroll file.
 * YearCloseLines reads the folder as the close left it: the moved files are counted in the year's
 * folder, each record of the new register is logged as newly written, and each contractor whose
 * record differs from the year folder's copy is logged as a change. LogFinishedClose starts its
 * own Safekeeping and uses the clock; LogYearClose uses the caller's Safekeeping and its fixed
 * time when one is set.
 */
#include "newyear/year_close_log.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "platform/change_log.h"
#include "platform/file_toolkit.h"
#include "platform/program_error.h"

#include "books/data_folder.h"

namespace tallybook {

namespace {

std::string InDir(const std::string& dataDir, std::string_view name) { return dataDir + "/" + std::string(name); }

// A file's bytes, "" when it is missing; a failure to read it is thrown with the disk error codes.
std::string FileBytes(const std::string& path) {
    try {
        bool exists = false;
        return ReadWholeFile(path, &exists);
    } catch (const FileError& e) {
        // Rethrown as a ProgramError, the type the callers catch, carrying the disk error code;
        // LogFinishedClose turns that code back into an errno.
        throw ProgramErrorOf(e);
    }
}

// The whole records of a file, -1 when it is missing.
long WholeRecords(const std::string& path, int length) {
    try {
        const UniqueFd fd = OpenFileInFolder(path, O_RDONLY);
        // Integer division drops a trailing partial record: a 1000-byte file of 64-byte records
        // counts 15.
        return static_cast<long>(SizeOfOpenFile(fd.get(), path) / length);
    } catch (const FileError& e) {
        // Only a plain missing file (no refusal, ENOENT) reads as -1; any other failure, including
        // a refused open, is thrown.
        if (e.refusal == FileRefusal::None && e.error == ENOENT) return -1;
        throw ProgramErrorOf(e);
    }
}

RecordBytesView RecordAt(const std::string& bytes, long n, int length) {
    // Records are numbered from 1: record 3 of length 64 starts at byte 128.
    const auto at = static_cast<std::size_t>((n - 1) * length);
    // A record that runs past the end, and any record of an empty file, gives an empty view, which
    // the callers treat as no old record.
    if (at + static_cast<std::size_t>(length) > bytes.size()) return {};
    return RecordBytesView(reinterpret_cast<const unsigned char*>(bytes.data()) + at, static_cast<std::size_t>(length));
}

}  // namespace

YearCloseSnapshot SnapshotBeforeClose(const std::string& dataDir) {
    YearCloseSnapshot s;
    s.contract = FileBytes(InDir(dataDir, kContractorTable.fileName));
    s.transactRecords = WholeRecords(InDir(dataDir, kTransactionTable.fileName), kTransactionTable.recordLength);
    s.carlogRecords = WholeRecords(InDir(dataDir, kCarLogTable.fileName), kCarLogTable.recordLength);
    s.payckRecords = WholeRecords(InDir(dataDir, kPayrollTable.fileName), kPayrollTable.recordLength);
    return s;
}

std::string YearCloseLines(const std::string& dataDir, int year, std::string_view time) {
    const std::string folder = std::to_string(year);
    const std::string yearFolder = YearFolder(dataDir, year);
    std::string lines;
    // The files moved, counted in the year's folder, where they now are.
    for (const RecordTable* table : {&kTransactionTable, &kCarLogTable, &kPayrollTable}) {
        // A file the close did not move is missing from the year's folder, reads as -1 and gets no
        // line.
        const long records = WholeRecords(InDir(yearFolder, table->fileName), table->recordLength);
        if (records < 0) continue;
        lines += ChangeLogLine(time, table->fileName, "-", "file", std::to_string(records) + " records",
                               "moved to " + folder + "/" + std::string(table->fileName));
    }
    // The new register's records, each new.
    const RecordTable& registerTable = kTransactionTable;
    const std::string transact = FileBytes(InDir(dataDir, registerTable.fileName));
    const int registerLength = registerTable.recordLength;
    // The loop bound truncates the same way WholeRecords does, so a trailing partial record is not
    // logged.
    for (long n = 1; n <= static_cast<long>(transact.size() / static_cast<std::size_t>(registerLength)); ++n) {
        const RecordBytesView record = RecordAt(transact, n, registerLength);
        // record.first(0) is an empty before-image, so every field of the record is logged as
        // newly written.
        lines += RecordChangeLines(time, registerTable.fileName, registerTable.fields, n, record.first(0), record);
    }
    // The contractors' year totals, set to 0: the closed year keeps the contractors as they were.
    const RecordTable& contractTable = kContractorTable;
    const std::string before = FileBytes(InDir(yearFolder, contractTable.fileName));
    const std::string contract = FileBytes(InDir(dataDir, contractTable.fileName));
    const int contractLength = contractTable.recordLength;
    for (long n = 1; n <= static_cast<long>(contract.size() / static_cast<std::size_t>(contractLength)); ++n) {
        // A contractor past the end of the year folder's copy gets an empty old view and is logged
        // as new; one whose bytes did not change is skipped, so a total that was already 0 gives
        // no line.
        const RecordBytesView old = RecordAt(before, n, contractLength);
        const RecordBytesView now = RecordAt(contract, n, contractLength);
        if (!old.empty() && std::equal(old.begin(), old.end(), now.begin(), now.end())) continue;
        lines += RecordChangeLines(time, contractTable.fileName, contractTable.fields, n, old.empty() ? now.first(0) : old,
                                   now);
    }
    return lines;
}

void LogFinishedClose(const std::string& dataDir, int year) {
    Safekeeping s;
    StartSafekeeping(s, Drives{dataDir, dataDir + "/drive-b", dataDir + "/drive-c"}, {}, 0);
    const std::string logPath = InDir(dataDir, kChangeLogName);
    try {
        // The time is taken now, so a close finished at a later start is stamped with that start's
        // time.
        LogLinesOnce(s, YearCloseLines(dataDir, year, LocalTimeText(std::time(nullptr))));
    } catch (const ProgramError& e) {
        // Any ProgramError becomes a FileError on the change log: ENOSPC for a full disk, EIO for
        // anything else.
        throw FileError{logPath, e.code == errc::DiskFull ? ENOSPC : EIO};
    }
}

void LogYearClose(Safekeeping& s, const std::string& dataDir, int year, const YearCloseSnapshot&) {
    // A nonzero fixedNow replaces the clock, so the lines carry the Safekeeping's time.
    const std::time_t now = s.fixedNow != 0 ? s.fixedNow : std::time(nullptr);
    LogLinesOnce(s, YearCloseLines(dataDir, year, LocalTimeText(now)));
}

}  // namespace tallybook
