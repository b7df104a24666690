#include "platform/safekeeping.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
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

std::string LogPath(const Safekeeping& s) { return s.dataDir + "/" + std::string(kChangeLogName); }

// CHANGES.LOG is opened as a file inside the data folder: never through a link, never a FIFO or
// a device. Every writer appends at the end it finds under the log's lock (flock), and a record
// write's marks are overwritten in place, so the file is not opened for appending only.
void OpenLog(Safekeeping& s) {
    const std::string path = LogPath(s);
    try {
        bool created = false;
        UniqueFd fd;
        try {
            fd = OpenFileInFolder(path, O_RDWR);
        } catch (const FileError& e) {
            if (e.refusal != FileRefusal::None || e.error != ENOENT) throw;
            fd = OpenFileInFolder(path, O_RDWR | O_CREAT);
            created = true;
        }
        // The new file's entry reaches the disk with its folder.
        if (created) SyncFolder(s.dataDir);
        s.log = std::move(fd);
    } catch (const FileError& e) {
        throw ProgramErrorOf(e);
    }
}

// The lock every copy of the program takes on the log while it appends or settles lines.
void LockLog(int fd) {
    while (systemCalls.flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}
void UnlockLog(int fd) { systemCalls.flock(fd, LOCK_UN); }

// The end of the log's last whole line. A piece of a line a killed run left at the end (its
// append cut short) is cut off first: it never reached the disk whole, and the record of an
// intended line is written only after its line is whole on the disk.
off_t WholeEnd(int fd) {
    struct stat st {};
    if (systemCalls.fstat(fd, &st) != 0) ThrowDiskError(errno);
    off_t at = st.st_size;
    char last = '\n';
    if (at == 0 || !ReadAllBytes(fd, &last, 1, at - 1) || last == '\n') return at;
    char buffer[4096];
    off_t cut = 0;
    while (at > 0) {
        const off_t from = std::max<off_t>(0, at - static_cast<off_t>(sizeof buffer));
        if (!ReadAllBytes(fd, buffer, static_cast<std::size_t>(at - from), from)) return st.st_size;
        const std::string_view piece(buffer, static_cast<std::size_t>(at - from));
        if (const std::size_t lineEnd = piece.rfind('\n'); lineEnd != std::string_view::npos) {
            cut = from + static_cast<off_t>(lineEnd) + 1;
            break;
        }
        at = from;
    }
    if (systemCalls.ftruncate(fd, cut) != 0) ThrowDiskError(errno);
    return cut;
}

// Appends the lines whole at the end of the log, which the caller has locked, and syncs them;
// returns where they start. A write the disk refused part of is cut back, so the log never keeps
// half a line; what was there before is never touched. With `cutUnsynced`, lines whose sync
// failed are cut back too (they announce a change that will not be made).
off_t AppendLocked(Safekeeping& s, std::string_view lines, bool cutUnsynced) {
    const int fd = s.log.get();
    const off_t end = WholeEnd(fd);
    if (systemCalls.lseek(fd, end, SEEK_SET) != end || !WriteAllBytes(fd, lines)) {
        const int err = errno;
        systemCalls.ftruncate(fd, end);
        ThrowDiskError(err);
    }
    if (systemCalls.fdatasync(fd) != 0) {
        const int err = errno;
        if (cutUnsynced) systemCalls.ftruncate(fd, end);
        ThrowDiskError(err);
    }
    return end;
}

void Append(Safekeeping& s, std::string_view lines) {
    if (lines.empty()) return;
    if (!s.log.valid()) OpenLog(s);
    const int fd = s.log.get();
    LockLog(fd);
    try {
        AppendLocked(s, lines, false);
    } catch (...) {
        UnlockLog(fd);
        throw;
    }
    UnlockLog(fd);
}

// Overwrites the mark of each intended line of `lines` (as written at `at`) with `mark`, one
// mark per write, so that a write cut short leaves each mark whole, old or new.
bool Remark(int fd, std::string_view lines, off_t at, std::string_view mark) {
    const std::string replacement = mark.empty() ? std::string(kIntendedMark.size(), ' ') : std::string(mark);
    const std::string marked = std::string(kIntendedMark) + "\n";
    for (std::size_t i = lines.find(marked); i != std::string_view::npos; i = lines.find(marked, i + marked.size())) {
        if (!WriteAllBytes(fd, replacement.data(), replacement.size(), at + static_cast<off_t>(i))) return false;
    }
    return true;
}

// The file a log name stands for: "B:TRANSACT", "2023/TRANSACT", "TRANSACT".
std::string PathOfLogName(const Safekeeping& s, std::string_view name) {
    if (name.starts_with("B:")) return s.driveB + "/" + std::string(name.substr(2));
    if (name.starts_with("C:")) return s.driveC + "/" + std::string(name.substr(2));
    if (name.starts_with("/")) return std::string(name);
    return s.dataDir + "/" + std::string(name);
}

// One record write's intended lines: consecutive, of one time, file and record.
struct IntendedWrite {
    off_t at = 0;
    std::string lines;  // whole, marked
};

enum class Verdict { Stored, NotStored, Unknown };

constexpr std::string_view kItemsField = "items";

// The number of lines of a file now, as text ("0" for a missing file, "" when it cannot be read).
std::string CountItems(const std::string& path) {
    try {
        const UniqueFd fd = OpenFileInFolder(path, O_RDONLY);
        long lines = 0;
        char buffer[65536];
        for (off_t offset = 0;;) {
            const ssize_t got = systemCalls.pread(fd.get(), buffer, sizeof buffer, offset);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return {};
            if (got == 0) return std::to_string(lines);
            lines += std::count(buffer, buffer + got, '\n');
            offset += got;
        }
    } catch (const FileError& e) {
        return e.refusal == FileRefusal::None && e.error == ENOENT ? "0" : "";
    }
}

// Whether the record holds what every line of the write says it holds now.
Verdict CheckAgainstFile(const Safekeeping& s, std::span<const RecordTable> tables, const IntendedWrite& w) {
    LineColumns first;
    if (!SplitLine(std::string_view(w.lines).substr(0, w.lines.find('\n')), first)) return Verdict::Unknown;
    const std::string_view file = first.file;
    const std::size_t slash = file.find_last_of("/:");
    const std::string_view base = slash == std::string_view::npos ? file : file.substr(slash + 1);
    const RecordTable* table = nullptr;
    for (const RecordTable& t : tables) {
        if (t.fileName == base) table = &t;
    }
    if (table == nullptr && first.field == kItemsField) {
        // A list of items, a line each, replaced as part of a larger store (the import's ids):
        // stored when the file holds as many items as the line says it came to.
        return CountItems(PathOfLogName(s, file)) == first.newValue ? Verdict::Stored : Verdict::NotStored;
    }
    if (table == nullptr) {
        // A whole file replaced by a rename: its new text waits as NAME.tmp until the rename.
        return PathExists(PathOfLogName(s, file) + ".tmp") ? Verdict::NotStored : Verdict::Stored;
    }
    std::int64_t n = 0;
    const auto [end, error] = std::from_chars(first.record.data(), first.record.data() + first.record.size(), n);
    if (error != std::errc() || end != first.record.data() + first.record.size() || n < 1) {
        return Verdict::Unknown;
    }
    std::vector<unsigned char> record(static_cast<std::size_t>(table->recordLength));
    try {
        const UniqueFd fd = OpenFileInFolder(PathOfLogName(s, file), O_RDONLY);
        if (!ReadAllBytes(fd.get(), reinterpret_cast<char*>(record.data()), record.size(),
                    static_cast<off_t>((n - 1) * table->recordLength))) {
            return Verdict::NotStored;  // the record is not in the file
        }
    } catch (const FileError& e) {
        return e.refusal == FileRefusal::None && e.error == ENOENT ? Verdict::NotStored : Verdict::Unknown;
    }
    const RecordBytesView bytes(record.data(), record.size());
    for (std::size_t at = 0, lineEnd; (lineEnd = w.lines.find('\n', at)) != std::string::npos; at = lineEnd + 1) {
        LineColumns c;
        std::string value;
        if (!SplitLine(std::string_view(w.lines).substr(at, lineEnd - at), c) ||
            !LoggedValue(bytes, table->fields, c.field, value) || value != c.newValue) {
            return Verdict::NotStored;
        }
    }
    return Verdict::Stored;
}

// The intended lines of the log, grouped by record write.
bool FindIntendedWrites(int fd, std::vector<IntendedWrite>& writes) {
    std::string pending;  // the line read so far
    off_t lineStart = 0, offset = 0;
    off_t lastEnd = -1;
    std::string lastKey;
    char buffer[65536];
    for (;;) {
        const ssize_t got = systemCalls.pread(fd, buffer, sizeof buffer, offset);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        for (ssize_t i = 0; i < got; ++i) {
            const char c = buffer[i];
            if (c != '\n') {
                // Only an intended line's text is kept: the others are settled.
                if (pending.size() < 8192) pending.push_back(c);
                continue;
            }
            if (StateOfLine(pending) == LineState::Intended) {
                LineColumns columns;
                SplitLine(pending, columns);
                std::string key = std::string(columns.time) + '\t' + std::string(columns.file) + '\t' +
                                  std::string(columns.record);
                if (writes.empty() || lastEnd != lineStart || key != lastKey) writes.push_back({lineStart, {}});
                writes.back().lines += pending + '\n';
                lastKey = std::move(key);
                lastEnd = offset + i + 1;
            }
            pending.clear();
            lineStart = offset + i + 1;
        }
        offset += got;
    }
}

}  // namespace

namespace {

// Appends one store's `lines` marked intended and synced, and keeps the log locked until the
// store is settled; `what` names the store for the error screen's notice.
void IntendLines(Safekeeping& s, const std::string& lines, std::string what) {
    if (lines.empty()) return;
    if (!s.log.valid()) OpenLog(s);
    const int fd = s.log.get();
    LockLog(fd);
    std::string marked = WithMark(lines, kIntendedMark);
    try {
        s.intendedAt = AppendLocked(s, marked, true);
    } catch (...) {
        UnlockLog(fd);
        throw;
    }
    s.intendedLines = std::move(marked);
    s.intendedRecord = std::move(what);
}

}  // namespace

void IntendRecordWrite(Safekeeping& s, const std::string& path, std::span<const RecordField> fields, std::int64_t n,
                       RecordBytesView oldBytes, RecordBytesView newBytes) {
    // A record written back as it was (a walk storing what it read) changes nothing to log.
    if (!s.started || std::equal(oldBytes.begin(), oldBytes.end(), newBytes.begin(), newBytes.end())) return;
    const std::string name = LogName(s, path);
    IntendLines(s, RecordChangeLines(LocalTimeText(Now(s)), name, fields, n, oldBytes, newBytes),
                "RECORD " + std::to_string(n) + " OF " + name);
}

void ConfirmRecordWrite(Safekeeping& s) {
    if (s.intendedAt < 0) return;
    const bool settled = Remark(s.log.get(), s.intendedLines, s.intendedAt, {});
    const int err = errno;
    const std::string record = s.intendedRecord;
    AbandonRecordWrite(s);
    if (!settled) {
        // The record is in its file: the user must not be left to think otherwise.
        s.storedNotice = " THE ENTRY IS STORED: " + record;
        ThrowDiskError(err);
    }
}

void AbandonRecordWrite(Safekeeping& s) noexcept {
    if (s.intendedAt < 0) return;
    UnlockLog(s.log.get());
    s.intendedAt = -1;
    s.intendedLines.clear();
    s.intendedRecord.clear();
}

std::string TakeStoredNotice(Safekeeping& s) { return std::exchange(s.storedNotice, std::string()); }

void SettleChangeLog(Safekeeping& s, std::span<const RecordTable> tables) {
    if (!s.started || s.intendedAt >= 0) return;
    UniqueFd own;
    int fd = s.log.get();
    if (!s.log.valid()) {
        try {
            own = OpenFileInFolder(LogPath(s), O_RDWR);
        } catch (const FileError&) {
            return;  // no log yet, or one the next change refuses on the error screen
        }
        fd = own.get();
    }
    if (systemCalls.flock(fd, LOCK_EX | LOCK_NB) != 0) return;
    std::vector<IntendedWrite> writes;
    bool changed = false;
    if (FindIntendedWrites(fd, writes)) {
        for (const IntendedWrite& w : writes) {
            const Verdict verdict = CheckAgainstFile(s, tables, w);
            if (verdict == Verdict::Unknown) continue;
            if (!Remark(fd, w.lines, w.at, verdict == Verdict::Stored ? std::string_view() : kNotDoneMark)) break;
            changed = true;
        }
    }
    if (changed) systemCalls.fdatasync(fd);
    UnlockLog(fd);
}

void LogLinesOnce(Safekeeping& s, std::string_view lines) {
    if (!s.started || lines.empty()) return;
    if (!s.log.valid()) OpenLog(s);
    const int fd = s.log.get();
    LockLog(fd);
    try {
        // The log's last lines, compared with `lines` line by line from the first tab on.
        struct stat st {};
        bool there = false;
        if (systemCalls.fstat(fd, &st) == 0 && st.st_size >= static_cast<off_t>(lines.size())) {
            std::string tail(lines.size(), '\0');
            if (ReadAllBytes(fd, tail.data(), tail.size(), st.st_size - static_cast<off_t>(tail.size()))) {
                there = true;
                for (std::size_t at = 0, end; at < lines.size(); at = end + 1) {
                    end = lines.find('\n', at);
                    if (end == std::string_view::npos) end = lines.size();
                    const std::size_t tab = lines.find('\t', at);
                    const std::size_t from = tab == std::string_view::npos || tab > end ? at : tab;
                    if (tail.compare(from, end - from, lines.substr(from, end - from)) != 0 ||
                        (from > at && tail.find('\t', at) != from)) {
                        there = false;
                        break;
                    }
                }
            }
        }
        if (!there) AppendLocked(s, lines, false);
    } catch (...) {
        UnlockLog(fd);
        throw;
    }
    UnlockLog(fd);
}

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

void IntendRecordWrites(Safekeeping& s, const std::vector<StoredRecord>& records, std::string_view itemLines) {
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
    lines += itemLines;
    IntendLines(s, lines, std::to_string(records.size()) + " RECORDS");
}

std::string FileChangeLine(const Safekeeping& s, std::string_view file, std::string_view record, std::string_view field,
                           std::string_view oldValue, std::string_view newValue) {
    return ChangeLogLine(LocalTimeText(Now(s)), file, record, field, oldValue, newValue);
}

void IntendFileRewrite(Safekeeping& s, std::string_view file, const std::string& lines) {
    if (!s.started) return;
    IntendLines(s, lines, std::string(file));
}

void AbandonFileRewrite(Safekeeping& s) noexcept {
    if (s.intendedAt < 0) return;
    Remark(s.log.get(), s.intendedLines, s.intendedAt, kNotDoneMark);
    AbandonRecordWrite(s);
}

std::string ItemsChangeLine(const Safekeeping& s, std::string_view fileName, long oldItems, long newItems) {
    return FileChangeLine(s, fileName, "-", kItemsField, std::to_string(oldItems), std::to_string(newItems));
}

void LogChange(Safekeeping& s, std::string_view file, std::string_view record, std::string_view field,
               std::string_view oldValue, std::string_view newValue) {
    if (!s.started) return;
    Append(s, ChangeLogLine(LocalTimeText(Now(s)), file, record, field, oldValue, newValue));
}

}  // namespace tallybook
