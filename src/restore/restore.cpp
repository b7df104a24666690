#include "restore/restore.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <sstream>

#include "books/data_folder.h"
#include "books/record_tables.h"
#include "cli/command_line.h"
#include "newyear/year_close.h"
#include "platform/data_backup.h"
#include "platform/data_dir_lock.h"
#include "platform/file_toolkit.h"
#include "platform/safekeeping.h"
#include "platform/system_calls.h"

namespace tallybook {

namespace {

constexpr const char* kJournalFirstLine = "tallybook restore";

std::string InDir(const std::string& dir, std::string_view name) { return dir + "/" + std::string(name); }
std::string BackupFolder(const std::string& dataDir, const std::string& name) {
    return InDir(InDir(dataDir, kBackupsFolderName), name);
}

bool IsYearName(std::string_view name) {
    return name.size() == 4 && std::all_of(name.begin(), name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// What a restore puts back: the backup it comes from, the backup of the state before it (to undo
// it), the closed years the backup holds, and its files ("TRANSACT", "2023/TRANSACT").
struct Manifest {
    std::string backup;
    std::string undo;
    std::vector<std::string> years;
    std::vector<std::string> files;
    // The folders of drives B and C, whose registers the backup holds as drive-b/TRANSACT and
    // drive-c/TRANSACT: put back there, each staged beside it (same file system) under kDriveStaged.
    std::string driveB;
    std::string driveC;
};

constexpr std::string_view kDriveStaged = "TRANSACT.restore";

// Each drive's place in a backup ("drive-b/TRANSACT") and its folder in the manifest.
struct DrivePlace {
    std::string inBackup;
    const std::string* folder;
};
std::vector<DrivePlace> DrivePlaces(const Manifest& m) {
    const std::string name(kTransactionTable.fileName);
    return {{"drive-b/" + name, &m.driveB}, {"drive-c/" + name, &m.driveC}};
}

bool Holds(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string JournalText(const Manifest& m) {
    std::string text = std::string(kJournalFirstLine) + "\nbackup " + m.backup + "\nundo " + m.undo + "\n";
    for (const std::string& year : m.years) text += "year " + year + "\n";
    for (const std::string& file : m.files) text += "file " + file + "\n";
    if (!m.driveB.empty()) text += "drive-b " + m.driveB + "\n";
    if (!m.driveC.empty()) text += "drive-c " + m.driveC + "\n";
    return text;
}

// False when the text is no journal of a restore.
bool ReadJournal(const std::string& text, Manifest& m) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kJournalFirstLine) return false;
    while (std::getline(in, line)) {
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos) return false;
        const std::string key = line.substr(0, blank);
        const std::string value = line.substr(blank + 1);
        if (key == "backup") m.backup = value;
        else if (key == "undo") m.undo = value;
        else if (key == "year" && IsYearName(value)) m.years.push_back(value);
        else if (key == "file") m.files.push_back(value);
        else if (key == "drive-b") m.driveB = value;
        else if (key == "drive-c") m.driveC = value;
        else return false;
    }
    return !m.backup.empty();
}

// The data files of the backup `name` and of each closed year's folder in it.
Manifest ManifestOf(const std::string& dataDir, const std::string& name) {
    Manifest m;
    m.backup = name;
    const std::string folder = BackupFolder(dataDir, name);
    for (std::string_view file : kDataFolderFiles) {
        if (IsRegularFile(InDir(folder, file))) m.files.emplace_back(file);
    }
    std::vector<std::string> entries = FolderEntries(folder);
    std::sort(entries.begin(), entries.end());
    for (const std::string& entry : entries) {
        if (!IsYearName(entry) || !IsRealFolder(InDir(folder, entry))) continue;
        m.years.push_back(entry);
        for (std::string_view file : kDataFolderFiles) {
            if (IsRegularFile(InDir(InDir(folder, entry), file))) m.files.push_back(entry + "/" + std::string(file));
        }
    }
    for (const DrivePlace& drive : DrivePlaces(m)) {
        if (IsRegularFile(InDir(folder, drive.inBackup))) m.files.push_back(drive.inBackup);
    }
    return m;
}

// The backup's files copied into the staging folder, everything synced.
void Stage(const std::string& dataDir, const Manifest& m) {
    const std::string staging = InDir(dataDir, kRestoreStagingName);
    MakeFolder(staging);
    for (const std::string& year : m.years) MakeFolder(InDir(staging, year));
    for (const std::string& file : m.files) {
        if (file.starts_with("drive-")) continue;
        CopyFileKeepingTime(InDir(BackupFolder(dataDir, m.backup), file), InDir(staging, file));
    }
    for (const std::string& year : m.years) SyncFolder(InDir(staging, year));
    SyncFolder(staging);
    // A drive's register is staged in the drive's own folder, so that putting it in place is a
    // rename there whatever disk the drive is on.
    for (const DrivePlace& drive : DrivePlaces(m)) {
        if (!Holds(m.files, drive.inBackup)) continue;
        if (!IsDirectory(*drive.folder)) MakeFolder(*drive.folder, true);
        CopyFileKeepingTime(InDir(BackupFolder(dataDir, m.backup), drive.inBackup), InDir(*drive.folder, kDriveStaged));
        SyncFolder(*drive.folder);
    }
}

// The drives' staged registers taken away again, after a restore that does not go ahead.
void RemoveStagedDrives(const Manifest& m) noexcept {
    for (const DrivePlace& drive : DrivePlaces(m)) {
        if (drive.folder->empty()) continue;
        try {
            RemoveFile(InDir(*drive.folder, kDriveStaged));
        } catch (const FileError&) {
            // Left beside the register under a name the program never reads.
        }
    }
}

// Every data file of the folder and of its closed years, by the name a manifest gives it.
void ForEachPlace(const std::vector<std::string>& years, auto step) {
    for (std::string_view file : kDataFolderFiles) step(std::string(file));
    for (const std::string& year : years) {
        for (std::string_view file : kDataFolderFiles) step(year + "/" + std::string(file));
    }
}

// Puts the staged files in place and removes what the backup does not hold. Every step may
// already have been done (a restore finished by the next start).
void RollForward(const std::string& dataDir, const Manifest& m) {
    const std::string staging = InDir(dataDir, kRestoreStagingName);
    // Closed years made after the backup go.
    for (const std::string& entry : FolderEntries(dataDir)) {
        const std::string folder = InDir(dataDir, entry);
        if (IsYearName(entry) && IsRealFolder(folder) && !Holds(m.years, entry)) RemoveTreeQuietly(folder);
    }
    for (const std::string& year : m.years) MakeFolder(InDir(dataDir, year), true);
    ForEachPlace(m.years, [&](const std::string& file) {
        if (!Holds(m.files, file)) {
            RemoveFile(InDir(dataDir, file));
        } else if (IsRegularFile(InDir(staging, file))) {
            RenamePath(InDir(staging, file), InDir(dataDir, file));
        }
    });
    for (const std::string& year : m.years) SyncFolder(InDir(dataDir, year));
    SyncFolder(dataDir);
    // A drive's register the backup holds is put back. One it does not hold is left alone: the
    // drive may be another folder now than when the backup was made.
    for (const DrivePlace& drive : DrivePlaces(m)) {
        if (!Holds(m.files, drive.inBackup) || !IsRegularFile(InDir(*drive.folder, kDriveStaged))) continue;
        RenamePath(InDir(*drive.folder, kDriveStaged), InDir(*drive.folder, kTransactionTable.fileName));
        SyncFolder(*drive.folder);
    }
}

// The restore's line in CHANGES.LOG: the backup put back, and the one to restore to undo it.
void LogRestore(const std::string& dataDir, const Manifest& m) {
    Safekeeping s;
    StartSafekeeping(s, Drives{dataDir, dataDir + "/drive-b", dataDir + "/drive-c"}, {}, 0);
    LogChange(s, "-", "-", "restore", m.undo.empty() ? "-" : "backups/" + m.undo, "backups/" + m.backup);
}

// From the journal on: the files in place, the line logged, the staging folder and the journal
// removed.
void FinishRestore(const std::string& dataDir, const Manifest& m) {
    RollForward(dataDir, m);
    LogRestore(dataDir, m);
    RemoveTreeQuietly(InDir(dataDir, kRestoreStagingName));
    RemoveFile(InDir(dataDir, kRestoreJournalName));
    SyncFolder(dataDir);
}

std::string StampTime(const std::string& name) {
    return name.substr(0, 4) + "-" + name.substr(4, 2) + "-" + name.substr(6, 2) + " " + name.substr(9, 2) + ":" +
           name.substr(11, 2) + ":" + name.substr(13, 2);
}

// The run that made the backup in `folder`, from its note, as a column of 7 characters; "-" for a
// backup without one (made before backups had notes) or with a note that is no run's name.
std::string MadeBy(const std::string& folder) {
    std::string run = "-";
    const std::string path = InDir(folder, kBackupRunNoteName);
    struct stat st {};
    // A note is a word; anything longer is no note of this program's and is not read whole.
    if (systemCalls.lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > 64) return run + "      ";
    try {
        bool exists = false;
        const std::string note = ReadWholeFile(path, &exists);
        const std::string word = note.substr(0, note.find('\n'));
        if (exists && !word.empty() && word.size() <= 7 &&
            std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
            run = word;
        }
    } catch (const FileError&) {
        // A note that cannot be read (a link, a folder) names no run.
    }
    return run + std::string(7 - run.size(), ' ');
}

void ListBackups(const std::string& dataDir, std::ostream& out) {
    for (const std::string& name : BackupNames(dataDir)) {
        const std::string folder = BackupFolder(dataDir, name);
        struct stat st {};
        const std::string registerPath = InDir(folder, kTransactionTable.fileName);
        std::string size = "no register";
        if (systemCalls.lstat(registerPath.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            size = std::to_string(st.st_size / kTransactionRecordLength) + " records";
        }
        std::string years;
        for (const std::string& year : ManifestOf(dataDir, name).years) years += (years.empty() ? "" : " ") + year;
        out << name << "  " << StampTime(name) << "  " << MadeBy(folder) << "  " << size;
        if (!years.empty()) out << "  closed years " << years;
        out << "\n";
    }
}

}  // namespace

std::string SettleUnfinishedRestore(const Drives& drives, bool& failed) {
    const std::string& dataDir = drives.a;
    failed = false;
    if (!RestoreUnfinished(dataDir)) return {};
    try {
        RemoveFile(InDir(dataDir, kRestoreJournalName) + ".tmp");
        bool exists = false;
        const std::string text = ReadWholeFile(InDir(dataDir, kRestoreJournalName), &exists);
        if (!exists) {
            // Cut short before its journal: the folder is as it was; the staged copies go, the
            // drives' registers staged in the drives' own folders too.
            Manifest staged;
            staged.driveB = drives.b;
            staged.driveC = drives.c;
            RemoveStagedDrives(staged);
            RemoveTreeQuietly(InDir(dataDir, kRestoreStagingName));
            SyncFolder(dataDir);
            return PathExists(InDir(dataDir, kRestoreStagingName))
                       ? (failed = true, "could not remove " + InDir(dataDir, kRestoreStagingName))
                       : "removed what a restore cut short had begun; the folder is as it was";
        }
        Manifest m;
        if (!ReadJournal(text, m)) {
            failed = true;
            return InDir(dataDir, kRestoreJournalName) + " is not a journal of this program; look at it, and remove it";
        }
        FinishRestore(dataDir, m);
        return "finished the restore of backup " + m.backup + " that was interrupted";
    } catch (const FileError& e) {
        failed = true;
        return "could not finish an interrupted restore: " + Describe(e);
    } catch (const ProgramError& e) {
        failed = true;
        return "could not finish an interrupted restore (error " + std::to_string(e.code) + ")";
    }
}

int RunRestoreCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const ParsedCommand parsed = ParseCommandArguments(Command::Restore, args);
    if (!parsed.error.empty()) {
        err << "tallybook restore: " << parsed.error << "\n";
        return kExitBadUsage;
    }
    if (parsed.help) {
        out << CommandUsage(Command::Restore);
        return kExitDone;
    }
    int kept = kDefaultBackupsKept;
    if (std::string bad = BackupsKeptOf(parsed, kept); !bad.empty()) {
        err << "tallybook restore: " << bad << "\n";
        return kExitBadUsage;
    }
    const DataLocation location = DataLocationOf(parsed);
    const std::string& dir = location.dataDir;
    if (!IsDirectory(dir)) {
        err << "tallybook restore: data directory " << dir << " does not exist\n";
        return kExitBadUsage;
    }
    // A drive's folder named on the command line may be a link, as the user's own paths may; the
    // default one inside the data folder is held to the folder's rule and must be a real folder.
    const Drives drives{dir, location.driveB, location.driveC};
    for (const auto& [folder, isDefault] : {std::pair{location.driveB, location.driveBDefault},
                                            std::pair{location.driveC, location.driveCDefault}}) {
        const PathKind kind = KindOf(folder);
        const bool usable = isDefault ? kind != PathKind::Link && kind != PathKind::Other : IsDirectory(folder);
        if (!usable) {
            err << "tallybook restore: " << folder << " is no folder for a drive; nothing was changed\n";
            return kExitBadUsage;
        }
    }
    // Held until the command ends: nothing else opens the folder while it is put back.
    DataDirLock lock;  // its descriptor, closed as the command returns, gives the lock back
    switch (LockDataDir(dir, DataDirUse::SetUp, lock)) {
        case DataDirLockResult::Taken: break;
        case DataDirLockResult::HeldByProgram:
        case DataDirLockResult::HeldBySetUp:
            err << "tallybook restore: tallybook or set-up is running on " << dir
                << "; leave it, then restore again; nothing was changed\n";
            return kExitFailure;
        case DataDirLockResult::Failed:
            err << "tallybook restore: cannot lock the data directory " << dir << ": " << std::strerror(errno) << "\n";
            return kExitFailure;
    }
    bool failed = false;
    const std::string settled = SettleUnfinishedRestore(drives, failed);
    if (!settled.empty()) (failed ? err : out) << "tallybook restore: " << settled << "\n";
    if (failed) return kExitFailure;
    if (CloseUnfinished(dir)) {
        err << "tallybook restore: a close of the year in " << dir
            << " was cut short; start tallybook once to finish or undo it, then restore\n";
        return kExitFailure;
    }
    if (parsed.operands.empty()) {
        if (BackupNames(dir).empty()) {
            out << "tallybook restore: no backup in " << dir << "/backups yet\n";
            return kExitDone;
        }
        ListBackups(dir, out);
        return kExitDone;
    }
    const std::string name = parsed.operands.front();
    const std::vector<std::string> names = BackupNames(dir);
    if (!Holds(names, name) || !IsRealFolder(BackupFolder(dir, name))) {
        err << "tallybook restore: no backup " << name << " in " << dir << "/backups (tallybook restore --data "
            << dir << " lists them)\n";
        return kExitFailure;
    }
    // Lines a killed run left intended are settled against the files before those are put
    // back: afterwards they could only be compared with the backup's records.
    {
        Safekeeping s;
        StartSafekeeping(s, drives, {}, 0);
        SettleChangeLog(s, kRecordTables);
    }
    Manifest m;
    try {
        m = ManifestOf(dir, name);
        m.driveB = drives.b;
        m.driveC = drives.c;
        if (!Holds(m.files, std::string(kTransactionTable.fileName))) {
            err << "tallybook restore: backup " << name << " holds no register; nothing was changed\n";
            return kExitFailure;
        }
        // The backup's files are copied aside first: the backup of the present state below may
        // remove the oldest backups.
        Stage(dir, m);
    } catch (const FileError& e) {
        RemoveTreeQuietly(InDir(dir, kRestoreStagingName));
        RemoveStagedDrives(m);
        err << "tallybook restore: could not copy backup " << name << " (" << Describe(e) << "); nothing was changed\n";
        return kExitFailure;
    }
    // The state before, kept so that the restore can be undone.
    const std::string noBackup = BackUpDataFiles(dir, DataFilesToBackUp(drives),
                                                 std::max(kept, 1), std::time(nullptr), "restore");
    if (!noBackup.empty()) {
        RemoveTreeQuietly(InDir(dir, kRestoreStagingName));
        RemoveStagedDrives(m);
        err << "tallybook restore: the present state could not be backed up (" << noBackup
            << "); nothing was changed\n";
        return kExitFailure;
    }
    const std::vector<std::string> after = BackupNames(dir);
    m.undo = after.empty() ? std::string() : after.back();
    try {
        // The restore happens here: from now on it is finished, by this run or by the next start.
        ReplaceFileWith(InDir(dir, kRestoreJournalName), JournalText(m));
    } catch (const FileError& e) {
        RemoveTreeQuietly(InDir(dir, kRestoreStagingName));
        RemoveStagedDrives(m);
        err << "tallybook restore: " << Describe(e) << "; nothing was changed\n";
        return kExitFailure;
    }
    try {
        FinishRestore(dir, m);
    } catch (const FileError& e) {
        err << "tallybook restore: backup " << name << " is restored but not finished (" << Describe(e)
            << "); the next tallybook restore finishes it\n";
        return kExitFailure;
    } catch (const ProgramError& e) {
        err << "tallybook restore: backup " << name << " is restored, but its line could not be added to the change log (error "
            << e.code << ")\n";
        return kExitFailure;
    }
    out << "tallybook restore: " << dir << " is as it was at backup " << name << "; undo with: tallybook restore --data "
        << dir << " " << m.undo << "\n";
    return kExitDone;
}

}  // namespace tallybook
