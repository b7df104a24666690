/*
 * Wraps the system calls the data folder needs so that failures come back as FileError values
 * carrying a path, an errno and a refusal, which Describe turns into one line and ProgramErrorOf
 * into a program error code. Most opens use O_NOFOLLOW and check the kind of what they opened,
 * refusing links and anything that is not a regular file or folder. New content goes into a file
 * created exclusively, synced before a rename puts it into place, after which the folder is synced
 * too. ReplacingFile does the same for streamed output, LineReader reads length-capped lines, and
 * the removal helpers take apart folders without following links.
 */
#include "platform/file_toolkit.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/system_calls.h"

namespace tallybook {

// Any errno not listed, permission denials and a held lock included, falls to PathFileAccessError.
int DiskErrorCode(int e) {
    switch (e) {
        case ENOENT:
        case ENOTDIR:
            return errc::PathNotFound;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return errc::DiskFull;
        case EROFS:
            return errc::DiskWriteProtected;
        case EIO:
            return errc::DiskMediaError;
        case ENXIO:
        case ENODEV:
        case ENOMEDIUM:
            return errc::DiskNotReady;
        case ENAMETOOLONG:
        case EINVAL:
            return errc::BadFileName;
        case ENOMEM:
            return errc::OutOfMemory;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EWOULDBLOCK:
        default:
            return errc::PathFileAccessError;
    }
}

namespace {

[[noreturn]] void Fail(const std::string& path, int error) { throw FileError{path, error, FileRefusal::None}; }
// A refusal still carries an errno, ENOTDIR for a non-folder and EINVAL otherwise, so code reading
// only the errno sees a failure.
[[noreturn]] void Refuse(const std::string& path, FileRefusal refusal) {
    throw FileError{path, refusal == FileRefusal::NotFolder ? ENOTDIR : EINVAL, refusal};
}

// The refusal for what `st` describes where a regular file belongs.
FileRefusal RefusalOfFile(const struct stat& st) {
    if (S_ISLNK(st.st_mode)) return FileRefusal::Link;
    return S_ISREG(st.st_mode) ? FileRefusal::None : FileRefusal::NotRegular;
}

// After an open without following links failed: a link, or something else than what was wanted
// (a FIFO without a reader fails with ENXIO, say), is refused as such; anything else is the
// system's own failure.
[[noreturn]] void FailOpen(const std::string& path, int error, bool folder) {
    struct stat st {};
    // ENOENT leaves nothing to classify; otherwise lstat looks at the name itself, so a link is
    // seen rather than its target. When lstat fails or the kind is the wanted one, the open's own
    // errno is reported.
    if (error != ENOENT && systemCalls.lstat(path.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) Refuse(path, FileRefusal::Link);
        if (folder && !S_ISDIR(st.st_mode)) Refuse(path, FileRefusal::NotFolder);
        if (!folder && !S_ISREG(st.st_mode)) Refuse(path, FileRefusal::NotRegular);
    }
    Fail(path, error);
}

// Lets a unique_ptr close a DIR through the system call table on every way out of a listing.
struct DirCloser {
    void operator()(DIR* dir) const { systemCalls.closedir(dir); }
};
using UniqueDir = std::unique_ptr<DIR, DirCloser>;

std::string Joined(const std::string& folder, const std::string& name) { return folder + "/" + name; }

}  // namespace

// Refusals get fixed wording; anything else gets the system's message, e.g. "TRANSACT: No space
// left on device" for ENOSPC.
std::string Describe(const FileError& e) {
    switch (e.refusal) {
        case FileRefusal::Link: return e.path + ": a symbolic link inside the data folder; not followed";
        case FileRefusal::NotRegular: return e.path + ": not a regular file; refused";
        case FileRefusal::NotFolder: return e.path + ": Not a directory";
        case FileRefusal::None: break;
    }
    return e.path + ": " + std::strerror(e.error);
}

// A refusal is an access error whatever its errno; ENOENT becomes FileNotFound only when the
// caller asks, otherwise PathNotFound through DiskErrorCode.
ProgramError ProgramErrorOf(const FileError& e, bool missingIsNotFound) {
    if (e.refusal != FileRefusal::None) return ProgramError{errc::PathFileAccessError};
    if (missingIsNotFound && e.error == ENOENT) return ProgramError{errc::FileNotFound};
    return ProgramError{DiskErrorCode(e.error)};
}

// ---- What a path is ---------------------------------------------------------------------------

PathKind KindOf(const std::string& path) {
    struct stat st {};
    // lstat reports a link as Link, not as its target; a failure other than ENOENT is Other, so
    // PathExists then counts the path as present.
    if (systemCalls.lstat(path.c_str(), &st) != 0) return errno == ENOENT ? PathKind::Missing : PathKind::Other;
    if (S_ISREG(st.st_mode)) return PathKind::RegularFile;
    if (S_ISDIR(st.st_mode)) return PathKind::Folder;
    if (S_ISLNK(st.st_mode)) return PathKind::Link;
    return PathKind::Other;
}

bool PathExists(const std::string& path) { return KindOf(path) != PathKind::Missing; }
bool IsRegularFile(const std::string& path) { return KindOf(path) == PathKind::RegularFile; }
bool IsRealFolder(const std::string& path) { return KindOf(path) == PathKind::Folder; }

// IsDirectory and LeadsToRegularFile use stat and so follow links, unlike IsRealFolder and
// IsRegularFile.
bool IsDirectory(const std::string& path) {
    struct stat st {};
    return systemCalls.stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool LeadsToRegularFile(const std::string& path) {
    struct stat st {};
    return systemCalls.stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Compares device and inode after following links, so one folder reached by two paths is equal; a
// non-folder never is.
bool IsSameFolder(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    return systemCalls.stat(a.c_str(), &sa) == 0 && systemCalls.stat(b.c_str(), &sb) == 0 && S_ISDIR(sa.st_mode) &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat st {};
    if (systemCalls.stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino};
}

// Returns -1 when the path cannot be stat'ed, so a missing file is not taken for an empty one.
long long SizeAt(const std::string& path) {
    struct stat st {};
    return systemCalls.stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

long long SizeOfOpenFile(int fd, const std::string& path) {
    struct stat st {};
    if (systemCalls.fstat(fd, &st) != 0) Fail(path, errno);
    return static_cast<long long>(st.st_size);
}

// ---- Descriptors ------------------------------------------------------------------------------

UniqueFd OpenFileInFolder(const std::string& path, int flags, mode_t mode) {
    // O_NOFOLLOW refuses a link at the last name and O_NONBLOCK keeps a FIFO from hanging the
    // open; fstat then refuses anything not regular, and blocking mode is restored for the reads
    // and writes that follow.
    UniqueFd fd(systemCalls.open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode));
    if (!fd.valid()) FailOpen(path, errno, false);
    struct stat st {};
    if (systemCalls.fstat(fd.get(), &st) != 0) Fail(path, errno);
    if (RefusalOfFile(st) != FileRefusal::None) Refuse(path, RefusalOfFile(st));
    const int status = systemCalls.fcntl(fd.get(), F_GETFL, 0);
    if (status != -1) systemCalls.fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

UniqueFd OpenFolder(const std::string& path, bool follow) {
    // With follow false, a link at the last name fails the open and FailOpen reports it as Link.
    UniqueFd fd(systemCalls.open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW), 0));
    if (!fd.valid()) FailOpen(path, errno, true);
    return fd;
}

std::vector<std::string> FolderEntries(int folderFd, const std::string& path) {
    // The listing gets a descriptor of its own, which closedir closes; the caller keeps its own.
    const int copy = systemCalls.fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) Fail(path, errno);
    // Until fdopendir succeeds the copy belongs to no DIR, so a failure closes it here.
    UniqueDir dir(systemCalls.fdopendir(copy));
    if (!dir) {
        const int error = errno;
        systemCalls.close(copy);
        Fail(path, error);
    }
    ::rewinddir(dir.get());
    std::vector<std::string> names;
    // readdir returns null both at the end and on failure; only errno, cleared before each call,
    // tells them apart.
    errno = 0;
    while (const dirent* entry = systemCalls.readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
        errno = 0;
    }
    if (errno != 0) Fail(path, errno);
    return names;
}

std::vector<std::string> FolderEntries(const std::string& path) {
    // A missing folder lists as empty; a link or a non-folder under the name is refused by
    // OpenFolder.
    if (KindOf(path) == PathKind::Missing) return {};
    const UniqueFd fd = OpenFolder(path, false);
    return FolderEntries(fd.get(), path);
}

// ---- Writing ----------------------------------------------------------------------------------

bool WriteAllBytes(int fd, const void* data, std::size_t length, off_t offset) {
    // A negative offset writes at the file position with write; otherwise pwrite writes at offset
    // plus the bytes already done, leaving the position alone. Short writes loop and EINTR
    // retries.
    const auto* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < length) {
        const ssize_t put = offset < 0 ? systemCalls.write(fd, bytes + done, length - done)
                                       : systemCalls.pwrite(fd, bytes + done, length - done,
                                                            offset + static_cast<off_t>(done));
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (put == 0) {
            errno = ENOSPC;  // nothing written and no reason given: treat it as no room
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

bool ReadAllBytes(int fd, void* out, std::size_t length, off_t offset) {
    auto* bytes = static_cast<char*>(out);
    std::size_t done = 0;
    while (done < length) {
        // pread never moves the file position. A file that ends early fails with EIO: 100 bytes
        // asked at offset 50 of a 120-byte file get 70, then 0.
        const ssize_t got = systemCalls.pread(fd, bytes + done, length - done, offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got == 0) errno = EIO;  // the file ends before them
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

void SyncFolder(int folderFd, const std::string& path) {
    // EINVAL means the file system cannot sync a folder, which is not counted as a failure.
    if (systemCalls.fdatasync(folderFd) != 0 && errno != EINVAL) Fail(path, errno);
}

void SyncFolder(const std::string& path) {
    // Follows a link to the folder, unlike OpenFileInFolder.
    const UniqueFd fd = OpenFolder(path, true);
    SyncFolder(fd.get(), path);
}

// "a/b/c" gives "a/b", "/c" gives "/", and a bare "c" gives ".".
std::string FolderOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

void SyncFolderOf(const std::string& path) { SyncFolder(FolderOf(path)); }

// ---- Whole files ------------------------------------------------------------------------------

namespace {

// Every byte of `fd` from its position to its end.
std::string ReadRest(int fd, const std::string& path) {
    std::string bytes;
    // Reads 64 KiB at a time until read returns 0; EINTR retries, and any other failure throws
    // with the path.
    char buffer[65536];
    for (;;) {
        const ssize_t got = systemCalls.read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            Fail(path, errno);
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

}  // namespace

std::string ReadWholeFile(const std::string& path, bool* exists) {
    // With exists given, a missing file is an empty result with *exists false instead of an error;
    // a refusal or other failure still throws.
    if (exists != nullptr) *exists = false;
    UniqueFd fd;
    try {
        fd = OpenFileInFolder(path, O_RDONLY);
    } catch (const FileError& e) {
        if (exists != nullptr && e.refusal == FileRefusal::None && e.error == ENOENT) return {};
        throw;
    }
    std::string bytes = ReadRest(fd.get(), path);
    if (exists != nullptr) *exists = true;
    return bytes;
}

std::string ReadNamedFile(const std::string& path, long long largest) {
    // O_NONBLOCK: a FIFO named here must not hang the open; it is refused just below.
    const UniqueFd fd(systemCalls.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0));
    if (!fd.valid()) Fail(path, errno);
    struct stat st {};
    if (systemCalls.fstat(fd.get(), &st) != 0) Fail(path, errno);
    if (!S_ISREG(st.st_mode)) Refuse(path, FileRefusal::NotRegular);
    // Unlike OpenFileInFolder this follows a link at the name; the cap is checked on the opened
    // file before any read, e.g. a 2 MB file against a 1 MB largest fails with EFBIG.
    if (st.st_size > largest) Fail(path, EFBIG);
    return ReadRest(fd.get(), path);
}

namespace {

// A new file at `path` (O_EXCL: nothing already there is written through), handed to `fill`,
// then synced; removed again when anything fails.
template <typename Fill>
void WriteNewFile(const std::string& path, Fill fill) {
    UniqueFd fd = OpenFileInFolder(path, O_WRONLY | O_CREAT | O_EXCL);
    try {
        fill(fd.get());
        // The content is on the disk before the caller goes on to rename or link it.
        if (systemCalls.fdatasync(fd.get()) != 0) Fail(path, errno);
    } catch (...) {
        // The descriptor closes before the unlink, and only a file this call created (O_EXCL) is
        // removed.
        fd.reset();
        systemCalls.unlink(path.c_str());
        throw;
    }
}

}  // namespace

void CreateFileWith(const std::string& path, std::string_view bytes) {
    WriteNewFile(path, [&](int fd) {
        if (!WriteAllBytes(fd, bytes)) Fail(path, errno);
    });
}

void ReplaceFileWith(const std::string& path, std::string_view bytes, const std::function<void()>& beforeRename) {
    // The temporary is path + ".tmp"; an old one must go first, because the exclusive create below
    // would fail on it.
    const std::string temp = path + ".tmp";
    RemoveFile(temp);  // left by a run that ended before its rename
    CreateFileWith(temp, bytes);
    // beforeRename runs with the new content on the disk and the old file still in place; if it
    // throws, the old file stays and the temporary goes.
    if (beforeRename) {
        try {
            beforeRename();
        } catch (...) {
            systemCalls.unlink(temp.c_str());
            throw;
        }
    }
    // rename swaps the new file in at once, so the name always gives either the old or the whole
    // new content; the folder sync then makes the new name durable.
    if (systemCalls.rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        systemCalls.unlink(temp.c_str());
        Fail(path, error);
    }
    SyncFolderOf(path);
}

void CopyFileKeepingTime(const std::string& from, const std::string& to) {
    // The source is opened without following links and refused unless regular; the target is made
    // exclusively and filled 1 MiB at a time.
    const UniqueFd in = OpenFileInFolder(from, O_RDONLY);
    WriteNewFile(to, [&](int out) {
        std::vector<char> buffer(1 << 20);
        for (;;) {
            const ssize_t got = systemCalls.read(in.get(), buffer.data(), buffer.size());
            if (got < 0) {
                if (errno == EINTR) continue;
                Fail(from, errno);
            }
            if (got == 0) break;
            if (!WriteAllBytes(out, buffer.data(), static_cast<std::size_t>(got))) Fail(to, errno);
        }
        struct stat st {};
        // Times are set after the last write, which would otherwise move the modification time
        // again, so the copy's matches its source; a failed fstat or futimens is ignored.
        if (systemCalls.fstat(in.get(), &st) == 0) {
            const timespec times[2] = {st.st_atim, st.st_mtim};
            systemCalls.futimens(out, times);
        }
    });
}

void LinkOrCopy(const std::string& from, const std::string& to) {
    // The source must be a regular file under its own name; a link or anything else is refused
    // before a second name is made for it.
    if (!IsRegularFile(from)) Refuse(from, KindOf(from) == PathKind::Link ? FileRefusal::Link : FileRefusal::NotRegular);
    if (systemCalls.link(from.c_str(), to.c_str()) == 0) return;
    // File systems without hard links (EPERM, ENOTSUP, EXDEV...) get a copy; a full disk or a
    // name already there is a failure as it stands.
    if (errno == ENOSPC || errno == EDQUOT || errno == EEXIST || errno == EIO || errno == EROFS) Fail(to, errno);
    CopyFileKeepingTime(from, to);
}

// The temporary carries the process id, so two processes replacing the same file use different
// temporaries; a link at the target name is refused before anything is made.
ReplacingFile::ReplacingFile(std::string path)
    : path_(std::move(path)), temp_(path_ + ".tmp" + std::to_string(::getpid())), buffer_(1 << 16) {
    if (KindOf(path_) == PathKind::Link) Refuse(path_, FileRefusal::Link);
    fd_ = OpenFileInFolder(temp_, O_WRONLY | O_CREAT | O_EXCL);
    struct stat old {};
    // An existing regular target passes its permission bits to the temporary, so the replacement
    // keeps them; a failed fchmod is ignored.
    if (systemCalls.lstat(path_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) systemCalls.fchmod(fd_.get(), old.st_mode & 07777);
    // The whole buffer is handed to the streambuf; writes fill it until overflow or xsputn calls
    // Flush.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

// A file never committed is thrown away: the old file stays untouched and no temporary is left.
ReplacingFile::~ReplacingFile() { Abort(); }

// The buffer is emptied whether or not the write succeeds; the first failure is kept in failure_,
// and every later Flush returns false without writing, so an error cannot be lost between writes.
bool ReplacingFile::Flush() noexcept {
    const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    if (failure_.error != 0) return false;
    // After Commit or Abort the descriptor is gone, so writing fails with EBADF.
    if (!fd_.valid()) {
        failure_ = FileError{path_, EBADF};
        return false;
    }
    if (pending > 0 && !WriteAllBytes(fd_.get(), buffer_.data(), pending)) {
        failure_ = FileError{path_, errno};
        return false;
    }
    return true;
}

// Called when the buffer is full: it is written out, then the character that did not fit becomes
// the first of the emptied buffer; on failure eof tells the stream the write failed.
ReplacingFile::int_type ReplacingFile::overflow(int_type c) {
    if (!Flush()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize ReplacingFile::xsputn(const char* s, std::streamsize n) {
    // Pieces smaller than the buffer are copied into it; a larger one flushes what is pending and
    // is written straight out, e.g. a 100000-byte piece against the 65536-byte buffer.
    if (n < static_cast<std::streamsize>(buffer_.size())) return std::streambuf::xsputn(s, n);
    if (!Flush()) return 0;
    if (!WriteAllBytes(fd_.get(), s, static_cast<std::size_t>(n))) {
        failure_ = FileError{path_, errno};
        return 0;
    }
    return n;
}

int ReplacingFile::sync() { return Flush() ? 0 : -1; }

// sputn can accept every byte into the buffer after an earlier flush failed, so failure_ is
// checked too; a short count with no recorded failure is reported as EIO.
void ReplacingFile::Write(std::string_view bytes) {
    if (sputn(bytes.data(), static_cast<std::streamsize>(bytes.size())) != static_cast<std::streamsize>(bytes.size()) ||
        failure_.error != 0) {
        throw failure_.error != 0 ? failure_ : FileError{path_, EIO};
    }
}

// Flush, fdatasync, then rename over the target and sync the folder, so the new content is on the
// disk before the name points at it. Any failure aborts, removing the temporary and leaving the
// old file; a second Commit finds no descriptor and fails.
void ReplacingFile::Commit() {
    if (!Flush()) {
        const FileError failure = failure_;
        Abort();
        throw failure;
    }
    if (systemCalls.fdatasync(fd_.get()) != 0 || systemCalls.rename(temp_.c_str(), path_.c_str()) != 0) {
        const int error = errno;
        Abort();
        Fail(path_, error);
    }
    // Clearing the descriptor marks the file committed, so the destructor's Abort returns at once.
    fd_.reset();
    SyncFolderOf(path_);
}

void ReplacingFile::Abort() noexcept {
    // The buffer is reset first, so bytes still in it are dropped and never reach the file.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    if (!fd_.valid()) return;
    fd_.reset();
    systemCalls.unlink(temp_.c_str());
}

// Opens without following links; maxLine caps the bytes kept per line, and the 64 KiB buffer holds
// the bytes read but not yet returned, between start_ and end_.
LineReader::LineReader(const std::string& path, std::size_t maxLine)
    : path_(path), fd_(OpenFileInFolder(path, O_RDONLY)), maxLine_(maxLine), buffer_(1 << 16) {}

// Moves unread bytes to the front, then reads once into the room after them; after end of file it
// never reads again and returns false.
bool LineReader::Fill() {
    if (atEnd_) return false;
    if (start_ > 0) {
        std::copy(buffer_.begin() + static_cast<long>(start_), buffer_.begin() + static_cast<long>(end_), buffer_.begin());
        end_ -= start_;
        start_ = 0;
    }
    for (;;) {
        const ssize_t got = systemCalls.read(fd_.get(), buffer_.data() + end_, buffer_.size() - end_);
        if (got < 0) {
            if (errno == EINTR) continue;
            Fail(path_, errno);
        }
        if (got == 0) atEnd_ = true;
        end_ += static_cast<std::size_t>(got);
        return got > 0;
    }
}

// A line is the bytes before a newline, which is dropped while a carriage return stays; bytes past
// maxLine are skipped up to the newline and cut is set, e.g. maxLine 5 turns "ABCDEFG" into
// "ABCDE" with cut true.
bool LineReader::Next(std::string& line, bool& cut) {
    line.clear();
    cut = false;
    for (;;) {
        const char* from = buffer_.data() + start_;
        const auto* newline = static_cast<const char*>(std::memchr(from, '\n', end_ - start_));
        const std::size_t length = newline != nullptr ? static_cast<std::size_t>(newline - from) : end_ - start_;
        // room counts what maxLine still allows after the pieces already appended, so a line
        // spanning several buffer fills is capped as a whole.
        const std::size_t room = maxLine_ > line.size() ? maxLine_ - line.size() : 0;
        if (length > room) cut = true;
        line.append(from, std::min(length, room));
        if (newline != nullptr) {
            start_ += length + 1;
            return true;
        }
        start_ = end_;
        // At end of file an unterminated last line counts only if it holds bytes or was cut; an
        // empty tail returns false.
        if (!Fill()) return !line.empty() || cut;
    }
}

// ---- Names and folders ------------------------------------------------------------------------

void RenamePath(const std::string& from, const std::string& to) {
    // A failed rename is reported under the source path.
    if (systemCalls.rename(from.c_str(), to.c_str()) != 0) Fail(from, errno);
}

// mayExist accepts only a real folder already at the name; a link to a folder or a file there is
// refused, so nothing is later made through a link.
void MakeFolder(const std::string& path, bool mayExist) {
    if (systemCalls.mkdir(path.c_str(), 0755) == 0) return;
    const int error = errno;
    if (mayExist && error == EEXIST) {
        const PathKind kind = KindOf(path);
        if (kind == PathKind::Folder) return;
        Refuse(path, kind == PathKind::Link ? FileRefusal::Link : FileRefusal::NotFolder);
    }
    Fail(path, error);
}

void RemoveFile(const std::string& path) {
    // A file already gone counts as removed.
    if (systemCalls.unlink(path.c_str()) != 0 && errno != ENOENT) Fail(path, errno);
}

void RemoveFolderWithFiles(const std::string& path) {
    // A missing folder is done; only a real folder is emptied, its entries examined and removed
    // relative to the opened folder's descriptor rather than by path.
    const PathKind kind = KindOf(path);
    if (kind == PathKind::Missing) return;
    if (kind == PathKind::Link) Refuse(path, FileRefusal::Link);
    if (kind != PathKind::Folder) Refuse(path, FileRefusal::NotFolder);
    const UniqueFd folder = OpenFolder(path, false);
    const std::vector<std::string> names = FolderEntries(folder.get(), path);
    // Everything is looked at before anything goes: a folder holding a link or a folder of its
    // own is not one this program made, and is left whole.
    for (const std::string& name : names) {
        struct stat st {};
        if (systemCalls.fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            // An entry gone meanwhile is skipped.
            if (errno == ENOENT) continue;
            Fail(Joined(path, name), errno);
        }
        if (RefusalOfFile(st) != FileRefusal::None) Refuse(Joined(path, name), RefusalOfFile(st));
    }
    for (const std::string& name : names) {
        if (systemCalls.unlinkat(folder.get(), name.c_str(), 0) != 0 && errno != ENOENT) Fail(Joined(path, name), errno);
    }
    if (systemCalls.rmdir(path.c_str()) != 0 && errno != ENOENT) Fail(path, errno);
}

namespace {

// Best effort: every failure is skipped, links and files are unlinked rather than followed, and
// subfolders are opened with O_NOFOLLOW relative to their parent. At depth 8 a folder is not
// descended; its unlink fails, and the folders above it stay.
void RemoveUnder(int folderFd, int depth) noexcept {
    std::vector<std::string> names;
    try {
        // Failures here are discarded, so the path naming them is left empty.
        names = FolderEntries(folderFd, "");
    } catch (const FileError&) {
        return;
    }
    for (const std::string& name : names) {
        struct stat st {};
        if (systemCalls.fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(st.st_mode) && depth < 8) {
            const UniqueFd sub(systemCalls.openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC, 0));
            if (sub.valid()) RemoveUnder(sub.get(), depth + 1);
            systemCalls.unlinkat(folderFd, name.c_str(), AT_REMOVEDIR);
        } else {
            systemCalls.unlinkat(folderFd, name.c_str(), 0);
        }
    }
}

}  // namespace

void RemoveTreeQuietly(const std::string& path) noexcept {
    if (KindOf(path) != PathKind::Folder) {
        // A link or a file under the name: the name goes, never what it points to.
        if (PathExists(path)) systemCalls.unlink(path.c_str());
        return;
    }
    {
        // O_NOFOLLOW keeps a link put in place after the kind check from being descended; any
        // failure leaves the tree as it is, and the final rmdir fails quietly while anything is
        // left inside.
        const UniqueFd folder(systemCalls.open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC, 0));
        if (!folder.valid()) return;
        RemoveUnder(folder.get(), 0);
    }
    systemCalls.rmdir(path.c_str());
}

}  // namespace tallybook
