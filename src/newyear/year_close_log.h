#pragma once
// The change log's lines of a close of the year: what the close moved and what it wrote, taken
// from the folder as it stood before the close and as the close left it.

#include <string>

#include "platform/safekeeping.h"

namespace tallybook {

// The files of the data folder that a close changes, as they stand before it.
struct YearCloseSnapshot {
    std::string contract;  // CONTRACT's bytes
    long transactRecords = -1;  // whole records of TRANSACT, CARLOG and Payck; -1 when missing
    long carlogRecords = -1;
    long payckRecords = -1;
};

// A file that cannot be read is thrown as a disk error.
YearCloseSnapshot SnapshotBeforeClose(const std::string& dataDir);

// After a close of `year` that succeeded: a line for each file moved into the year's folder
// ("TRANSACT - file 262 records moved to 2023/TRANSACT"), the fields of each record of the new
// register, and each contractor's year total set to 0. A failure to write the log is thrown as
// a disk error.
void LogYearClose(Safekeeping& s, const std::string& dataDir, int year, const YearCloseSnapshot& before);

}  // namespace tallybook
