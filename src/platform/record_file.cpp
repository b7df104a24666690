#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/program_error.h"

namespace tallybook {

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

[[noreturn]] void ThrowDiskError() { throw ProgramError{DiskErrorCode(errno)}; }

void CheckRecordNumber(std::int64_t n) {
    if (n < 1) throw ProgramError{errc::BadRecordNumber};
}

// A file just created exists only in its directory's entry until that directory reaches the
// disk too; without this a power cut could lose the new file with the records written to it.
void SyncDirectoryOf(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    const UniqueFd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) ThrowDiskError();
    // Some file systems cannot sync a directory (EINVAL); they keep their entries safe themselves.
    if (::fsync(fd.get()) != 0 && errno != EINVAL) ThrowDiskError();
}

}  // namespace

bool IsOpen(const RecordFile& f) { return f.fd.valid(); }

RecordFile OpenRecordFile(const std::string& path, int recordLength) {
    UniqueFd fd(::open(path.c_str(), O_RDWR | O_CLOEXEC));
    bool created = false;
    if (!fd.valid() && errno == ENOENT) {
        fd = UniqueFd(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
        created = fd.valid();
        // Another copy of the program created it in between, or the name is a link to a file
        // still to be made: open or create it as it stands.
        if (!fd.valid() && errno == EEXIST) {
            fd = UniqueFd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
            created = fd.valid();
        }
    }
    if (!fd.valid()) ThrowDiskError();
    if (created) SyncDirectoryOf(path);
    // A second running copy appending to the same file would overwrite the first one's records.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) throw ProgramError{errc::PathFileAccessError};
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        throw ProgramError{errc::PathFileAccessError};
    }
    return RecordFile{std::move(fd), recordLength, path};
}

void CloseRecordFile(RecordFile& f) { f.fd.reset(); }

std::int64_t FileLengthBytes(const RecordFile& f) {
    struct stat st {};
    if (::fstat(f.fd.get(), &st) != 0) ThrowDiskError();
    return st.st_size;
}

std::int64_t WholeRecordCount(const RecordFile& f) { return FileLengthBytes(f) / f.recordLength; }

void ReadRecord(const RecordFile& f, std::int64_t n, unsigned char* out) {
    CheckRecordNumber(n);
    std::memset(out, 0, static_cast<std::size_t>(f.recordLength));
    off_t offset = static_cast<off_t>((n - 1) * f.recordLength);
    std::size_t done = 0;
    while (done < static_cast<std::size_t>(f.recordLength)) {
        ssize_t got = ::pread(f.fd.get(), out + done, f.recordLength - done, offset + done);
        if (got < 0) {
            if (errno == EINTR) continue;
            ThrowDiskError();
        }
        if (got == 0) break;  // past the end of the file: the rest stays zero
        done += static_cast<std::size_t>(got);
    }
}

void WriteRecord(const RecordFile& f, std::int64_t n, const unsigned char* data) {
    CheckRecordNumber(n);
    off_t offset = static_cast<off_t>((n - 1) * f.recordLength);
    std::size_t done = 0;
    while (done < static_cast<std::size_t>(f.recordLength)) {
        ssize_t put = ::pwrite(f.fd.get(), data + done, f.recordLength - done, offset + done);
        if (put < 0) {
            if (errno == EINTR) continue;
            ThrowDiskError();
        }
        done += static_cast<std::size_t>(put);
    }
    if (::fdatasync(f.fd.get()) != 0) ThrowDiskError();
}

}  // namespace tallybook
