#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "platform/data_dir_lock.h"
#include "platform/file_toolkit.h"
#include "platform/program_error.h"
#include "platform/safekeeping.h"
#include "platform/system_calls.h"

namespace tallybook {

namespace {

[[noreturn]] void ThrowDiskError() { throw ProgramError{DiskErrorCode(errno)}; }

void CheckRecordNumber(std::int64_t n) {
    if (n < 1) throw ProgramError{errc::BadRecordNumber};
}

}  // namespace

bool IsOpen(const RecordFile& f) { return f.fd.valid(); }

RecordFile OpenRecordFile(const std::string& path, const RecordTable& table) {
    // Opened as a file inside the data folder (no link followed, nothing but a regular file);
    // opening, writing, syncing and cutting back go through the table of system calls, where the
    // tests make them fail.
    UniqueFd fd;
    bool writeProtected = false;
    try {
        try {
            fd = OpenFileInFolder(path, O_RDWR);
        } catch (const FileError& e) {
            if (e.refusal != FileRefusal::None) throw;
            if ((e.error == EROFS || e.error == EACCES || e.error == EPERM) && DataDirReadOnly(FolderOf(path))) {
                // A file in a folder that takes no writes (read-only media, a folder shared
                // read-only) is read as it stands; its writes are refused when they come (see
                // WriteRecord). A file alone refused in a folder that takes writes stays an error.
                const FileError refused = e;
                try {
                    fd = OpenFileInFolder(path, O_RDONLY);
                } catch (const FileError& again) {
                    if (again.refusal != FileRefusal::None) throw;
                    throw refused;
                }
                writeProtected = true;
            } else {
                if (e.error != ENOENT) throw;
                bool created = true;
                try {
                    fd = OpenFileInFolder(path, O_RDWR | O_CREAT | O_EXCL);
                } catch (const FileError& again) {
                    // Another copy of the program created it in between: open it as it stands.
                    if (again.refusal != FileRefusal::None || again.error != EEXIST) throw;
                    fd = OpenFileInFolder(path, O_RDWR);
                    created = false;
                }
                if (created) SyncFolderOf(path);
            }
        }
    } catch (const FileError& e) {
        throw ProgramErrorOf(e);
    }
    // A second running copy appending to the same file would overwrite the first one's records.
    // Readers of a write-protected file share it with each other, never with a writer.
    if (systemCalls.flock(fd.get(), (writeProtected ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
        throw ProgramError{errc::PathFileAccessError};
    }
    RecordFile file{std::move(fd), table.recordLength, table, path, {}};
    file.writeProtected = writeProtected;
    return file;
}

RecordFile OpenRecordFileReadOnly(const std::string& path, const RecordTable& table) {
    try {
        return RecordFile{OpenFileInFolder(path, O_RDONLY), table.recordLength, table, path, {}};
    } catch (const FileError& e) {
        throw ProgramErrorOf(e, true);
    }
}

RecordFile OpenRecordFile(const std::string& path, int recordLength) {
    return OpenRecordFile(path, UnnamedRecords(recordLength));
}

RecordFile OpenRecordFileReadOnly(const std::string& path, int recordLength) {
    return OpenRecordFileReadOnly(path, UnnamedRecords(recordLength));
}

void CloseRecordFile(RecordFile& f) {
    f.fd.reset();
    f.readAhead = ReadAhead{};
}

std::int64_t FileLengthBytes(const RecordFile& f) {
    struct stat st {};
    if (systemCalls.fstat(f.fd.get(), &st) != 0) ThrowDiskError();
    return st.st_size;
}

std::int64_t WholeRecordCount(const RecordFile& f) { return FileLengthBytes(f) / f.recordLength; }

namespace {

// Reads out.size() bytes at `offset`, all of which lie inside the file.
void ReadRecordPart(const RecordFile& f, off_t offset, std::string& out) {
    std::size_t done = 0;
    while (done < out.size()) {
        ssize_t got = systemCalls.pread(f.fd.get(), out.data() + done, out.size() - done, offset + static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR) continue;
            ThrowDiskError();
        }
        if (got == 0) {
            out.resize(done);  // shorter than its length said a moment ago: keep what is there
            return;
        }
        done += static_cast<std::size_t>(got);
    }
}

}  // namespace

namespace {

// The read-ahead window: 64 KiB of whole records (at least one record).
std::size_t WindowBytes(const RecordFile& f) {
    constexpr std::size_t kWindow = 64 * 1024;
    const auto length = static_cast<std::size_t>(f.recordLength);
    return std::max<std::size_t>(kWindow / length, 1) * length;
}

// Fills the window with the file's bytes from `offset`: a window's worth, or fewer where the file
// ends. Loops until the window is full or the end is met, so a short read never leaves a record
// cut in two.
void FillReadAhead(const RecordFile& f, off_t offset) {
    ReadAhead& window = f.readAhead;
    window.bytes.resize(WindowBytes(f));
    window.start = offset;
    std::size_t done = 0;
    while (done < window.bytes.size()) {
        ssize_t got = systemCalls.pread(f.fd.get(), window.bytes.data() + done, window.bytes.size() - done,
                              offset + static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR) continue;
            window.bytes.clear();
            ThrowDiskError();
        }
        if (got == 0) break;  // the end of the file
        done += static_cast<std::size_t>(got);
    }
    window.bytes.resize(done);
}

// Whether the window holds every byte of [offset, offset + length).
bool InReadAhead(const ReadAhead& window, std::int64_t offset, std::size_t length) {
    return offset >= window.start &&
           offset + static_cast<std::int64_t>(length) <= window.start + static_cast<std::int64_t>(window.bytes.size());
}

// A write that landed: the window's copy of the bytes it covered is brought up to date. (A write
// that failed put the old bytes back on disk, and the window still holds those.)
void WriteIntoReadAhead(const RecordFile& f, std::int64_t offset, const unsigned char* data, std::size_t length) {
    ReadAhead& window = f.readAhead;
    const std::int64_t windowEnd = window.start + static_cast<std::int64_t>(window.bytes.size());
    const std::int64_t from = std::max(offset, window.start);
    const std::int64_t to = std::min(offset + static_cast<std::int64_t>(length), windowEnd);
    if (from >= to) return;
    std::memcpy(window.bytes.data() + (from - window.start), data + (from - offset), static_cast<std::size_t>(to - from));
}

}  // namespace

void ReadRecord(const RecordFile& f, std::int64_t n, unsigned char* out) {
    CheckRecordNumber(n);
    const auto length = static_cast<std::size_t>(f.recordLength);
    const std::int64_t offset = (n - 1) * f.recordLength;
    // A record wholly in the window comes from there. Otherwise the window is read again from
    // this record on; the file may have grown since it was last read.
    if (!InReadAhead(f.readAhead, offset, length)) FillReadAhead(f, static_cast<off_t>(offset));
    const ReadAhead& window = f.readAhead;
    if (offset >= window.start + static_cast<std::int64_t>(window.bytes.size())) {  // past the end
        std::memset(out, 0, length);
        return;
    }
    const auto inWindow = static_cast<std::size_t>(offset - window.start);
    const std::size_t there = std::min(length, window.bytes.size() - inWindow);
    std::memcpy(out, window.bytes.data() + inWindow, there);
    // Past the end of the file the rest reads as zeros.
    if (there < length) std::memset(out + there, 0, length - there);
}

namespace {

// Puts the file back as it was before a failed write: the bytes of the old file that the write
// covered, and the old length. A full disk frees the blocks of the cut tail, and the old bytes
// go back into blocks the file already had, so this needs no new room. Best effort: the failure
// that led here is the one reported.
void Restore(int fd, std::int64_t oldLength, const std::string& oldBytes, off_t offset) {
    int saved = errno;
    if (!oldBytes.empty()) {
        WriteAllBytes(fd, oldBytes.data(), oldBytes.size(), offset);
    }
    while (systemCalls.ftruncate(fd, static_cast<off_t>(oldLength)) != 0 && errno == EINTR) {
    }
    systemCalls.fdatasync(fd);
    errno = saved;
}

}  // namespace

void WriteRecord(const RecordFile& f, std::int64_t n, const unsigned char* data) {
    CheckRecordNumber(n);
    if (f.writeProtected) throw ProgramError{errc::DiskWriteProtected};
    if (f.safekeeping != nullptr) BackUpBeforeFirstWrite(*f.safekeeping);
    const std::size_t length = static_cast<std::size_t>(f.recordLength);
    const off_t offset = static_cast<off_t>((n - 1) * f.recordLength);
    const std::int64_t oldLength = FileLengthBytes(f);

    // A record that lands partly on a full disk must not leave a torn record behind: the room for
    // the part beyond the end is reserved first (without changing the file's length), and any
    // failure puts back the old bytes and the old length.
    if (offset + static_cast<std::int64_t>(length) > oldLength) {
#ifdef FALLOC_FL_KEEP_SIZE
        if (systemCalls.fallocate(f.fd.get(), FALLOC_FL_KEEP_SIZE, offset, static_cast<off_t>(length)) != 0) {
            // A file system that cannot reserve room is written without: the restore below still
            // keeps the file whole.
            if (errno == ENOSPC || errno == EDQUOT || errno == EFBIG) ThrowDiskError();
        }
#endif
    }
    std::string oldBytes;
    if (offset < oldLength) {
        oldBytes.resize(static_cast<std::size_t>(std::min<std::int64_t>(oldLength - offset, f.recordLength)));
        ReadRecordPart(f, offset, oldBytes);
    }
    // The change log's lines go to the disk, marked intended, before the record does, and are
    // settled once it is there: a run killed in between leaves them for the next start to settle
    // against the file, so that no stored change lacks its line and no line claims a change the
    // disk does not hold.
    if (f.safekeeping != nullptr) {
        IntendRecordWrite(*f.safekeeping, f.path, f.table.fields, n,
                          RecordBytesView(reinterpret_cast<const unsigned char*>(oldBytes.data()), oldBytes.size()),
                          RecordBytesView(data, length));
    }
    if (!WriteAllBytes(f.fd.get(), data, length, offset) || systemCalls.fdatasync(f.fd.get()) != 0) {
        const int err = errno;
        Restore(f.fd.get(), oldLength, oldBytes, offset);
        // Should the restore itself have failed, the disk may not hold what the window does.
        f.readAhead = ReadAhead{};
        if (f.safekeeping != nullptr) AbandonRecordWrite(*f.safekeeping);
        throw ProgramError{DiskErrorCode(err)};
    }
    WriteIntoReadAhead(f, offset, data, length);
    if (f.safekeeping != nullptr) ConfirmRecordWrite(*f.safekeeping);
}

}  // namespace tallybook
