#pragma once
// What keeps a data folder's changes safe and traceable for a run: the backup taken before the
// run's first write, and the change log CHANGES.LOG that every stored change is appended to. The
// record files call in here for every record they write (see WriteRecord), and set-up's text file
// rewrite for every file it replaces, so each subsystem's stores are covered where they reach the
// disk. Runs in which it is not started (most tests) neither back up nor log.

#include <sys/types.h>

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
    // The lines of the record write under way, marked intended, and where they start in the log;
    // the log stays locked (flock) from their append until they are settled.
    std::string intendedLines;
    off_t intendedAt = -1;
    std::string intendedRecord;  // "RECORD 262 OF TRANSACT", for storedNotice
    // A record stored whose lines could not be settled (a failing disk): one line for the error
    // screen, saying the entry is in the file, until the screen takes it.
    std::string storedNotice;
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

// Every record write goes through these three, so that a line never claims a change the disk
// does not hold without saying so, and no change on the disk lacks its line, whatever moment a
// kill or a failing disk strikes:
// - IntendRecordWrite, before record n of the file at `path` is written: its changed `fields`,
//   compared with `oldBytes` (shorter than the record for a new one), are appended to the log
//   marked intended and synced; the log stays locked until the write is settled. A failure is
//   thrown as the record file's own would be, before the record is touched, and leaves no line.
// - ConfirmRecordWrite, once the record is on the disk: the marks are overwritten with blanks. Not
//   synced: the next line's sync takes it to the disk, and should a power cut take it first, the
//   next start settles the line against the file. A failure is thrown, with storedNotice set.
// - AbandonRecordWrite, when the record's write failed: the log is unlocked and the lines stay
//   intended, to be settled against the file by the restart that follows the error screen.
void IntendRecordWrite(Safekeeping& s, const std::string& path, std::span<const RecordField> fields, std::int64_t n,
                       RecordBytesView oldBytes, RecordBytesView newBytes);
void ConfirmRecordWrite(Safekeeping& s);
void AbandonRecordWrite(Safekeeping& s) noexcept;

// The line of storedNotice for the error screen, once; empty when there is none.
std::string TakeStoredNotice(Safekeeping& s);

// Settles every line of the log still marked intended (a run killed between a record's lines and
// their settling, or a record write that failed): each record write's lines are compared with the
// record as the file holds it now (`tables` name the fields of the data folder's record files),
// and are settled when every one of them matches, marked not done otherwise. Run at each start,
// before the folder is changed. Never throws and never waits: a log that cannot be read or
// written, or that another running copy holds locked, is left for the next start.
void SettleChangeLog(Safekeeping& s, std::span<const RecordTable> tables);

// After record n of the file at `path` was stored: its changed `fields` (the file's table),
// compared with `oldBytes` (shorter than the record for a new one), are appended to the change
// log and synced. A failure is thrown as the record file's own would be.
void LogRecordWrite(Safekeeping& s, const std::string& path, std::span<const RecordField> fields, std::int64_t n,
                    RecordBytesView oldBytes, RecordBytesView newBytes);

// Records stored together (an import), whose lines go to the log as one write's: IntendRecordWrites
// before the first of them is written, with every record's lines as IntendRecordWrite gives them,
// and ConfirmRecordWrite once all are on the disk (or AbandonRecordWrite when the store failed).
struct StoredRecord {
    std::string path;
    std::span<const RecordField> fields;  // the file's named fields
    std::int64_t n = 0;
    std::string oldBytes;  // shorter than the record for a new one
    std::string newBytes;
};
// `itemLines` (made by ItemsChangeLine) are the lines of lists of items replaced in the same store;
// a start settles them by the number of items their file holds.
void IntendRecordWrites(Safekeeping& s, const std::vector<StoredRecord>& records, std::string_view itemLines = {});

// A whole file replaced by a rename (set-up's text files): `lines` (each made by FileChangeLine)
// are appended marked intended and synced by IntendFileRewrite once the new text waits whole as
// NAME.tmp, just before the rename; ConfirmRecordWrite settles them after it, and
// AbandonFileRewrite marks them not done at once when the rename failed. A start settles the
// lines a killed run left by NAME.tmp: still there, the rename never happened.
std::string FileChangeLine(const Safekeeping& s, std::string_view file, std::string_view record, std::string_view field,
                           std::string_view oldValue, std::string_view newValue);
void IntendFileRewrite(Safekeeping& s, std::string_view file, const std::string& lines);
void AbandonFileRewrite(Safekeeping& s) noexcept;
// The line of a list of items, a line each, replaced whole: its name and its old and new counts
// of items.
std::string ItemsChangeLine(const Safekeeping& s, std::string_view fileName, long oldItems, long newItems);

// Appends `lines` and syncs them, unless the log ends with them already, their times aside: for a
// step that may run again after a kill (the close of a year finished by the next start), so that
// its lines are in the log once.
void LogLinesOnce(Safekeeping& s, std::string_view lines);

// One line of any other change (a file moved, a year closed), appended and synced at once.
void LogChange(Safekeeping& s, std::string_view file, std::string_view record, std::string_view field,
               std::string_view oldValue, std::string_view newValue);

}  // namespace tallybook
