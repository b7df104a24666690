#pragma once
// Backups of a data folder, made before the first write of a run: every data file that changed
// since the last backup is copied into DIR/backups/YYYYMMDD-HHMMSS/ and is on the disk before the
// write goes on. A file unchanged since the last backup is linked to that backup's copy (copied
// where the file system has no links), so every backup folder holds the whole set of data files
// and restoring one is copying one folder back. When nothing changed since the last backup, no
// new folder is made. The newest `keep` backups are kept, older ones removed.
//
// A backup is built in backups/.partial-YYYYMMDD-HHMMSS.PID and renamed into place only when
// every copy is on the disk, so a run killed during a backup leaves no backup that looks whole;
// the next backup removes what such a run left.

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace tallybook {

inline constexpr int kDefaultBackupsKept = 20;
inline constexpr std::string_view kBackupsFolderName = "backups";
// A note in a backup folder naming the run that made it ("program", "setup", "newyear",
// "import", "restore"), one word and a line end. Backups made before there were notes have none.
inline constexpr std::string_view kBackupRunNoteName = "MADE-BY";

// A file to keep: where it is, and its name inside a backup folder ("TRANSACT",
// "drive-b/TRANSACT").
struct BackupSource {
    std::string path;
    std::string nameInBackup;
};

// Backs up `files` into dataDir/backups. Returns an empty text when the backup was made or was not
// needed, otherwise one line saying what failed; a failed backup leaves nothing behind. A data
// file that is a link or not a regular file, or a backups folder that is a link, is such a
// failure: nothing is read or written through it. A backup made for the run named `run` (when
// not empty) holds the note kBackupRunNoteName naming it.
std::string BackUpDataFiles(const std::string& dataDir, const std::vector<BackupSource>& files, int keep,
                            std::time_t now, std::string_view run = {});

// The names of the finished backups in dataDir/backups, oldest first.
std::vector<std::string> BackupNames(const std::string& dataDir);

}  // namespace tallybook
