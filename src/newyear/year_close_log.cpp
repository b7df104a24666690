#include "newyear/year_close_log.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace tallybook {

namespace {

constexpr int kTransactLength = 80;
constexpr int kContractLength = 118;

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

long WholeRecords(const std::string& path, int length) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return -1;
    return static_cast<long>(st.st_size / length);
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
