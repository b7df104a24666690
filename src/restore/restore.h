#pragma once
// Putting a data folder back as it was at one of its backups (backups/YYYYMMDD-HHMMSS/): the data
// files and the closed years' folders, a year folder made since removed, a closed year's files
// changed since put back.
//
// All or nothing, as the close of a year. The backup's files are first copied into the staging
// folder RESTORE.staging and synced; then the journal RESTORE.JOURNAL, naming the backup and
// every file and year it holds, is written and synced: that is the moment the restore happens.
// Then the staged files are renamed into place, what the backup does not hold is removed, the
// change log gets its line, and the journal goes. A run that ends before the journal leaves a
// staging folder the next start removes (the folder as before); one that ends after it is
// finished by the next start (the folder as restored).

#include <ostream>
#include <string>
#include <vector>

#include "books/data_folder.h"
#include "platform/drives.h"

namespace tallybook {

// The journal and staging folder's names and RestoreUnfinished are the data folder's
// (books/data_folder.h): every command checks them before it opens the folder.
// Finishes a restore cut short after its journal, or removes what one cut short before it
// left (in the data folder `drives.a` and the drives' folders). The caller holds the folder's
// lock exclusively. Returns one line saying what was done ("" when there was nothing), and sets
// `failed` when it could not be done.
std::string SettleUnfinishedRestore(const Drives& drives, bool& failed);

// tallybook restore: lists the backups, or restores one (see above) after backing up the
// present state. Exit status as every command's.
int RunRestoreCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tallybook
