#pragma once
// The close of a year: the register, the car log and the payroll checks of the data folder move
// into a folder named for the year that ends (DIR/2023/), together with copies of the business's
// files, so that the folder is itself a complete data folder of the closed year; the data folder
// starts the new year with a register of opening-balance records dated 1 January that carry the
// last record's balances, an empty car log and payroll file, and every contractor's year total
// set to 0.
//
// All or nothing. A journal (NEWYEAR.JOURNAL) is written and synced before anything else; the
// closed year is built in DIR/2023.closing and the new year's files as NAME.newyear beside the
// ones they replace, all synced; renaming 2023.closing to 2023 is the moment the close happens.
// Then the new files are renamed into place and the journal is removed. A run that ends anywhere
// in between leaves the journal, and FinishOrUndoClose, run before anything else opens the
// folder, undoes the close (no year folder yet) or finishes it (the year folder is there).

#include <string>

#include "books/data_folder.h"

namespace tallybook {

inline constexpr const char* kCloseJournalName = "NEWYEAR.JOURNAL";

enum class CloseOutcome {
    Closed,   // the new year has begun
    Refused,  // nothing was changed: the folder does not allow the close (message says why)
    Failed,   // a file step failed; the folder holds the old year (or will at the next start)
};

struct CloseResult {
    CloseOutcome outcome = CloseOutcome::Refused;
    std::string message;  // one line for the user
};

// The year that is closed: its folder, and the banks of the business (for the opening records).
struct YearCloseRequest {
    std::string dataDir;
    int year = 0;
    int bankCount = 1;
};

// Why the folder does not allow the close, or "" when it does: the year out of range, its folder
// (or what the close builds) in the way, a register without an entry, or a damaged one (the first
// bad record named). Reads only; a close cut short is not looked at (see FinishOrUndoClose).
std::string CloseRefusal(const YearCloseRequest& request);

// Closes the year. The caller holds the data folder's lock exclusively (set-up's lock), so no
// copy of the program has a file of the folder open. Refuses, changing nothing, for every reason
// of CloseRefusal, or when an earlier close could not be finished.
CloseResult CloseYear(const YearCloseRequest& request);

struct RecoveryResult {
    bool ok = true;       // false: the half-done close could not be put right (message says why)
    std::string message;  // empty when there was nothing to do
};

// Whether a close has begun in `dataDir` and not ended.
bool CloseUnfinished(const std::string& dataDir);
// Finishes or undoes a close that ended half-way (see above). The caller holds the folder's lock
// exclusively. Running it again after it was itself cut short is safe.
RecoveryResult FinishOrUndoClose(const std::string& dataDir);

}  // namespace tallybook
