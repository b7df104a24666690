#include "newyear/year_close_log.h"

#include <fcntl.h>

#include <cerrno>

#include "platform/file_toolkit.h"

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
        throw ProgramErrorOf(e);
    }
}

// The whole records of a file, -1 when it is missing.
long WholeRecords(const std::string& path, int length) {
    try {
        const UniqueFd fd = OpenFileInFolder(path, O_RDONLY);
        return static_cast<long>(SizeOfOpenFile(fd.get(), path) / length);
    } catch (const FileError& e) {
        if (e.refusal == FileRefusal::None && e.error == ENOENT) return -1;
        throw ProgramErrorOf(e);
    }
}

RecordBytesView RecordAt(const std::string& bytes, long n, int length) {
    const auto at = static_cast<std::size_t>((n - 1) * length);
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

void LogYearClose(Safekeeping& s, const std::string& dataDir, int year, const YearCloseSnapshot& before) {
    const std::string folder = std::to_string(year);
    const struct {
        std::string_view name;
        long records;
    } moved[] = {{kTransactionTable.fileName, before.transactRecords},
                 {kCarLogTable.fileName, before.carlogRecords},
                 {kPayrollTable.fileName, before.payckRecords}};
    for (const auto& m : moved) {
        if (m.records < 0) continue;
        LogChange(s, m.name, "-", "file", std::to_string(m.records) + " records",
                  "moved to " + folder + "/" + std::string(m.name));
    }
    // The new register's records, each new.
    const RecordTable& registerTable = kTransactionTable;
    const std::string registerPath = InDir(dataDir, registerTable.fileName);
    const std::string transact = FileBytes(registerPath);
    const int registerLength = registerTable.recordLength;
    for (long n = 1; n <= static_cast<long>(transact.size() / static_cast<std::size_t>(registerLength)); ++n) {
        const RecordBytesView record = RecordAt(transact, n, registerLength);
        LogRecordWrite(s, registerPath, registerTable.fields, n, record.first(0), record);
    }
    // The contractors' year totals, set to 0.
    const RecordTable& contractTable = kContractorTable;
    const std::string contractPath = InDir(dataDir, contractTable.fileName);
    const std::string contract = FileBytes(contractPath);
    const int contractLength = contractTable.recordLength;
    for (long n = 1; n <= static_cast<long>(contract.size() / static_cast<std::size_t>(contractLength)); ++n) {
        const RecordBytesView old = RecordAt(before.contract, n, contractLength);
        const RecordBytesView now = RecordAt(contract, n, contractLength);
        LogRecordWrite(s, contractPath, contractTable.fields, n, old.empty() ? now.first(0) : old, now);
    }
}

}  // namespace tallybook
