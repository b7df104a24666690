#pragma once
// Car-log files for the tests: records laid down before the program opens CARLOG, and the
// bytes of a stored record.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "carlog/car_log_file.h"
#include "support/harness.h"

namespace tallybook::test {

// The 64 bytes of a record: the text filled with blanks to 60 characters, the miles an MBF single.
inline std::string LogRecordBytes(std::string_view text, double miles) {
    std::array<unsigned char, kCarLogRecordLength> b{};
    PutText(b, carlog::kDescription, text);
    PutSingle(b, carlog::kMileage, miles);
    return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

using LogEntries = std::vector<std::pair<std::string, double>>;

inline std::string LogFileBytes(const LogEntries& entries) {
    std::string bytes;
    for (const auto& [text, miles] : entries) bytes += LogRecordBytes(text, miles);
    return bytes;
}

// Ten trips; the miles of records 5 to 10 add up to 136.2, those of all ten to 203.9.
inline LogEntries TenTrips() {
    return {{"Mon 3/2, Hudson, Hillside Irrigation, pump quote", 12},
            {"Tue 3/3, Stow, Dan Kowalski, patio stones", 7.5},
            {"Wed 3/4, Cuyahoga Falls, Bright Spark Electric, lights", 30},
            {"Thu 3/5, Akron, bank, loan papers", 18.2},
            {"Fri 3/6, Millbrook, post office", 5},
            {"Mon 3/9, Canton, garden show, new suppliers", 42},
            {"Tue 3/10, Kent, Ramirez Tree Service, oak removal", 9.9},
            {"Wed 3/11, Medina, nursery, spring stock order", 61},
            {"Thu 3/12, Millbrook, hardware store", 3.3},
            {"Fri 3/13, Hudson, Hillside Irrigation, pump install", 15}};
}

// Three trips, the second with a long text.
inline LogEntries ThreeTrips() { return {{"Mon", 12}, {"Tue 3/3, Stow, Dan Kowalski, patio stones", 7.5}, {"Wed", 30}}; }

// One trip.
inline LogEntries OneTrip() { return {{"Tue, Stow, Dan Kowalski, patio stone order", 18.5}}; }

// Writes the entries as CARLOG on drive A, replacing what was there.
inline void WriteCarLog(const TestProgram& t, const LogEntries& entries) {
    t.writeFile("CARLOG", LogFileBytes(entries));
}

// The 64 bytes of record n (from 1) of CARLOG on drive A; empty when the file has no such record.
inline std::string StoredLogRecord(const TestProgram& t, int n) {
    const std::string bytes = t.readFile("CARLOG");
    const auto from = static_cast<std::size_t>(n - 1) * kCarLogRecordLength;
    if (bytes.size() < from + kCarLogRecordLength) return "";
    return bytes.substr(from, kCarLogRecordLength);
}

// Bytes written as hex pairs: "00 00 28 86".
inline std::string HexBytes(std::string_view hex) {
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 3) {
        out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    }
    return out;
}

// Opens CARLOG on drive A and runs `screen` with the keys. True when the keys ran out while the
// program waited, false when the screen returned.
inline bool RunOnCarLog(TestProgram& t, std::string_view keys, void (*screen)(Program&)) {
    t.keys(keys);
    return t.run([screen](Program& p) {
        OpenCarLogFile(p);
        screen(p);
    });
}

}  // namespace tallybook::test
