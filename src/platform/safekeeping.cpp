#include "platform/safekeeping.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/change_log.h"
#include "platform/file_toolkit.h"
#include "platform/program_error.h"
#include "platform/system_calls.h"

namespace tallybook {

namespace {

std::time_t Now(const Safekeeping& s) { return s.fixedNow != 0 ? s.fixedNow : std::time(nullptr); }

std::string DirectoryOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

// The file's name as the log shows it: B:TRANSACT for a register on drive B, 2023/TRANSACT for
// the register of the closed year beside the data folder.
std::string LogName(const Safekeeping& s, const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string dir = DirectoryOf(path);
    if (IsSameFolder(dir, s.dataDir)) return name;
    if (IsSameFolder(dir, s.driveB)) return "B:" + name;
    if (IsSameFolder(dir, s.driveC)) return "C:" + name;
    if (dir != path && IsSameFolder(DirectoryOf(dir), s.dataDir)) {
        const std::string::size_type folderStart = dir.rfind('/');
        return dir.substr(folderStart == std::string::npos ? 0 : folderStart + 1) + "/" + name;
    }
    return path;
}

[[noreturn]] void ThrowDiskError(int err) { throw ProgramError{DiskErrorCode(err)}; }

// CHANGES.LOG is opened as a file inside the data folder: never through a link, never a FIFO or
// a device.
void OpenLog(Safekeeping& s) {
    const std::string path = s.dataDir + "/" + std::string(kChangeLogName);
    try {
        bool created = false;
        UniqueFd fd;
        try {
            fd = OpenFileInFolder(path, O_WRONLY | O_APPEND);
        } catch (const FileError& e) {
            if (e.refusal != FileRefusal::None || e.error != ENOENT) throw;
            fd = OpenFileInFolder(path, O_WRONLY | O_APPEND | O_CREAT);
            created = true;
        }
        // The new file's entry reaches the disk with its folder.
        if (created) SyncFolder(s.dataDir);
        s.log = std::move(fd);
    } catch (const FileError& e) {
        throw ProgramErrorOf(e);
    }
}

// Appends the lines whole and syncs them. A write the disk refused part of is cut back, so the
// log never keeps half a line; what was there before is never touched.
void Append(Safekeeping& s, std::string_view lines) {
    if (lines.empty()) return;
    if (!s.log.valid()) OpenLog(s);
    struct stat st {};
    const off_t before = ::fstat(s.log.get(), &st) == 0 ? st.st_size : -1;
    if (!WriteAllBytes(s.log.get(), lines)) {
        const int err = errno;
        if (before >= 0) systemCalls.ftruncate(s.log.get(), before);
        ThrowDiskError(err);
    }
    if (systemCalls.fdatasync(s.log.get()) != 0) ThrowDiskError(errno);
}

}  // namespace

void StartSafekeeping(Safekeeping& s, const Drives& drives, std::vector<BackupSource> files, int backupsKept) {
    s.started = true;
    s.backupFiles = std::move(files);
    s.dataDir = drives.a;
    s.driveB = drives.b;
    s.driveC = drives.c;
    s.backupsKept = backupsKept;
    s.backupDue = true;
    s.backupProblem.clear();
}

void BackUpBeforeFirstWrite(Safekeeping& s) {
    if (!s.started || !s.backupDue) return;
    s.backupDue = false;
    try {
        const std::string failure =
            BackUpDataFiles(s.dataDir, s.backupFiles, s.backupsKept, Now(s), s.run);
        if (!failure.empty()) s.backupProblem = failure;
    } catch (...) {
        s.backupProblem = "the backup could not be made";
    }
}

std::string StartSafekeepingWithBackup(Safekeeping& s, const Drives& drives, std::vector<BackupSource> files,
                                       int backupsKept) {
    StartSafekeeping(s, drives, std::move(files), backupsKept);
    BackUpBeforeFirstWrite(s);
    return TakeBackupProblem(s, std::string::npos);
}

std::string TakeBackupProblem(Safekeeping& s, std::size_t width) {
    if (s.backupProblem.empty()) return {};
    std::string line = "No backup made (" + s.backupProblem + "); the books go on.";
    s.backupProblem.clear();
    if (width >= 3 && line.size() > width) line = line.substr(0, width - 3) + "...";
    return line;
}

void LogRecordWrite(Safekeeping& s, const std::string& path, std::span<const RecordField> fields, std::int64_t n,
                    RecordBytesView oldBytes, RecordBytesView newBytes) {
    // A record written back as it was (a walk storing what it read) changes nothing to log.
    if (!s.started || std::equal(oldBytes.begin(), oldBytes.end(), newBytes.begin(), newBytes.end())) return;
    Append(s, RecordChangeLines(LocalTimeText(Now(s)), LogName(s, path), fields, n, oldBytes, newBytes));
}

void LogRecordWrites(Safekeeping& s, const std::vector<StoredRecord>& records) {
    if (!s.started) return;
    const std::string time = LocalTimeText(Now(s));
    std::string lines;
    for (const StoredRecord& r : records) {
        if (r.oldBytes == r.newBytes) continue;
        const auto bytes = [](const std::string& b) {
            return RecordBytesView(reinterpret_cast<const unsigned char*>(b.data()), b.size());
        };
        lines += RecordChangeLines(time, LogName(s, r.path), r.fields, r.n, bytes(r.oldBytes), bytes(r.newBytes));
    }
    Append(s, lines);
}

void LogFileRewrite(Safekeeping& s, std::string_view fileName, long oldItems, long newItems) {
    LogChange(s, fileName, "-", "items", std::to_string(oldItems), std::to_string(newItems));
}

void LogChange(Safekeeping& s, std::string_view file, std::string_view record, std::string_view field,
               std::string_view oldValue, std::string_view newValue) {
    if (!s.started) return;
    Append(s, ChangeLogLine(LocalTimeText(Now(s)), file, record, field, oldValue, newValue));
}

}  // namespace tallybook
