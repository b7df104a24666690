#pragma once
// The import's store: every record it changes or adds (the register's cleared marks and new
// entries, Payck's cleared checks, a closed year's files) and the list of imported ids, all or
// nothing. A kill at any moment leaves the folder as before or as after:
//
//   1. IMPORT.JOURNAL is written (by temporary file, synced and renamed, like every whole file)
//      holding each touched file's length and the old bytes of each record about to change;
//   2. the records are written and each file synced once; the id list is replaced whole; the
//      changes are logged in CHANGES.LOG;
//   3. removing the journal is the moment the import happens.
//
// A run that ends before step 3 leaves the journal; RollBackImport, run before anything else
// opens the folder (the program, set-up and the next import all do), puts every old byte back,
// cuts the files to their old lengths and removes the journal, so the import never happened;
// CHANGES.LOG then says so after the lines of the changes undone.

#include <string>
#include <vector>

#include "platform/safekeeping.h"

namespace tallybook {

inline constexpr const char* kImportJournalName = "IMPORT.JOURNAL";

// One record to write: the file (a path inside the data folder or a closed year's folder), its
// table (the record length and the fields its change is logged by), the record number (one past
// the last to add one) and the new bytes: the whole record, or, with `patchAt` 0 or more, the
// bytes put at that offset into the record as the store finds it (a cleared mark changes one
// field and keeps every other byte as stored).
struct RecordWrite {
    std::string path;
    RecordTable table;
    long record = 0;
    std::string bytes;
    int patchAt = -1;
};

struct ImportStore {
    std::string dataDir;
    std::vector<RecordWrite> writes;  // in the order they are made; new records in record order
    std::string idsPath;              // the bank's id list, replaced whole by idsText
    std::string idsText;
    int bank = 1;
};

// Stores everything, or nothing. Returns "" when stored; otherwise one line saying what failed
// (the folder then holds what it held before, now or once the next start rolls it back).
// `safekeeping` logs each record written (its backup must have been taken before).
std::string StoreImport(const ImportStore& store, Safekeeping& safekeeping);

// Whether an import was cut short in the folder.
bool ImportUnfinished(const std::string& dataDir);

// Puts back what an import cut short had changed. Returns "" when there was nothing to do or it
// was put back, with `notice` telling which; otherwise why it could not be put back.
std::string RollBackImport(const std::string& dataDir, std::string& notice);

}  // namespace tallybook
