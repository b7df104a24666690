#pragma once
// The change log's lines of a close of the year: what the close moved and what it wrote, taken
// from the folder as it stood before the close and as the close left it.

#include <string>
#include <string_view>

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

// The lines of a close of `year`, taken from the folder as the close leaves it: a line for each
// file moved into the year's folder ("TRANSACT - file 262 records moved to 2023/TRANSACT"), the
// fields of each record of the new register, and each contractor's year total set to 0 (the
// year's folder keeps the contractors as they were). A file that cannot be read is thrown as a
// disk error.
std::string YearCloseLines(const std::string& dataDir, int year, std::string_view time);

// Run by the close as it finishes (the new year's files in place, the journal not yet removed),
// whether by the close itself or by the start that finishes a close cut short: the close's lines
// are appended to the change log unless they are its last lines already (a run killed after
// writing them), so that a finished close is always logged, once. A failure is thrown as a
// FileError, and the journal stays for the next start to try again.
void LogFinishedClose(const std::string& dataDir, int year);

// After a close of `year` that succeeded: makes sure of the close's lines, as LogFinishedClose
// does, with the times of `s`. A failure to write the log is thrown as a disk error.
void LogYearClose(Safekeeping& s, const std::string& dataDir, int year, const YearCloseSnapshot& before);

}  // namespace tallybook
