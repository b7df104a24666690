#include "newyear/year_close_log.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/file_toolkit.h"

namespace tallybook {

namespace {

constexpr int kTransactLength = 80;
constexpr int kContractLength = 118;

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
        struct stat st {};
        if (::fstat(fd.get(), &st) != 0) throw FileError{path, errno};
        return static_cast<long>(st.st_size / length);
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
    s.contract = FileBytes(dataDir + "/CONTRACT");
    s.transactRecords = WholeRecords(dataDir + "/TRANSACT", kTransactLength);
    s.carlogRecords = WholeRecords(dataDir + "/CARLOG", 64);
    s.payckRecords = WholeRecords(dataDir + "/Payck", 90);
    return s;
}

void LogYearClose(Safekeeping& s, const std::string& dataDir, int year, const YearCloseSnapshot& before) {
    const std::string folder = std::to_string(year);
    const struct {
        const char* name;
        long records;
    } moved[] = {{"TRANSACT", before.transactRecords}, {"CARLOG", before.carlogRecords}, {"Payck", before.payckRecords}};
    for (const auto& m : moved) {
        if (m.records < 0) continue;
        LogChange(s, m.name, "-", "file", std::to_string(m.records) + " records",
                  "moved to " + folder + "/" + m.name);
    }
    // The new register's records, each new.
    const std::string transact = FileBytes(dataDir + "/TRANSACT");
    for (long n = 1; n <= static_cast<long>(transact.size() / kTransactLength); ++n) {
        const RecordBytesView record = RecordAt(transact, n, kTransactLength);
        LogRecordWrite(s, dataDir + "/TRANSACT", n, record.first(0), record);
    }
    // The contractors' year totals, set to 0.
    const std::string contract = FileBytes(dataDir + "/CONTRACT");
    for (long n = 1; n <= static_cast<long>(contract.size() / kContractLength); ++n) {
        const RecordBytesView old = RecordAt(before.contract, n, kContractLength);
        const RecordBytesView now = RecordAt(contract, n, kContractLength);
        LogRecordWrite(s, dataDir + "/CONTRACT", n, old.empty() ? now.first(0) : old, now);
    }
}

}  // namespace tallybook
