#pragma once
// What keeps a data folder's changes safe and traceable for a run: the backup taken before the
// run's first write, and the change log CHANGES.LOG that every stored change is appended to. The
// record files call in here for every record they write (see WriteRecord), and set-up's text file
// rewrite for every file it replaces, so each subsystem's stores are covered where they reach the
// disk. Runs in which it is not started (most tests) neither back up nor log.

#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_backup.h"
#include "platform/drives.h"
#include "platform/record_layout.h"
#include "platform/unique_fd.h"

namespace tallybook {

struct Safekeeping {
    bool started = false;
    std::string dataDir;  // drive A: CHANGES.LOG and backups/ are here
    std::string driveB;   // their registers are backed up too, and named B:, C: in the log
    std::string driveC;
    std::vector<BackupSource> backupFiles;  // what the backup keeps (books/data_folder.h)
    int backupsKept = kDefaultBackupsKept;  // 0: no backups
    std::string run;                        // the run its backup names ("program", "setup"...)
    bool backupDue = true;                  // until the run's first write
    std::string backupProblem;              // why the backup failed, until the menu shows it
    UniqueFd log;                           // CHANGES.LOG, opened at the run's first change
    std::time_t fixedNow = 0;               // tests: the time of every line and backup
};

// Starts backing up `files` and logging for the folders of `drives`, keeping `backupsKept` backups.
void StartSafekeeping(Safekeeping& s, const Drives& drives, std::vector<BackupSource> files, int backupsKept);

// For a command that changes the folder without the program's screens (the new-year close): starts
// safekeeping on `drives` as StartSafekeeping does and takes the backup at once. Returns the
// backup's failure as one line for standard error, empty when it was made or was not needed; the
// command goes on either way. Record files it then opens with OpenDataFile are logged as the
// program's are; a change made otherwise (a file moved or renamed) is logged with LogChange.
std::string StartSafekeepingWithBackup(Safekeeping& s, const Drives& drives, std::vector<BackupSource> files,
                                       int backupsKept);

// Takes the run's backup if it is still due; later calls do nothing. Never throws: a failure is
// kept in backupProblem for the menu and the write goes on.
void BackUpBeforeFirstWrite(Safekeeping& s);

// The backup's failure as one line for the user (at most `width` characters), once; empty when
// there is nothing to report.
std::string TakeBackupProblem(Safekeeping& s, std::size_t width);

// After record n of the file at `path` was stored: its changed `fields` (the file's table),
// compared with `oldBytes` (shorter than the record for a new one), are appended to the change
// log and synced. A failure is thrown as the record file's own would be.
void LogRecordWrite(Safekeeping& s, const std::string& path, std::span<const RecordField> fields, std::int64_t n,
                    RecordBytesView oldBytes, RecordBytesView newBytes);

// Records stored together, all on the disk already (an import): the lines of every one, as
// LogRecordWrite gives them, appended and synced at once.
struct StoredRecord {
    std::string path;
    std::span<const RecordField> fields;  // the file's named fields
    std::int64_t n = 0;
    std::string oldBytes;  // shorter than the record for a new one
    std::string newBytes;
};
void LogRecordWrites(Safekeeping& s, const std::vector<StoredRecord>& records);

// After a whole file was replaced: its name and its old and new counts of items.
void LogFileRewrite(Safekeeping& s, std::string_view fileName, long oldItems, long newItems);

// One line of any other change (a file moved, a year closed), appended and synced at once.
void LogChange(Safekeeping& s, std::string_view file, std::string_view record, std::string_view field,
               std::string_view oldValue, std::string_view newValue);

}  // namespace tallybook
