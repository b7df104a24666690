#include "platform/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace tallybook {

namespace {

int OpenDirectory(const std::string& dir) {
    return ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Whether a shared lock could be had on the directory just now: true while only copies of the
// program hold it, false while set-up does.
bool SharedLockFree(const std::string& dir) {
    int fd = OpenDirectory(dir);
    if (fd < 0) return false;
    bool free = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

}  // namespace

DataDirLockResult LockDataDir(const std::string& dir, DataDirUse use, DataDirLock& lock) {
    UnlockDataDir(lock);
    int fd = OpenDirectory(dir);
    if (fd < 0) return DataDirLockResult::Failed;
    const int operation = use == DataDirUse::SetUp ? LOCK_EX : LOCK_SH;
    if (::flock(fd, operation | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        if (err != EWOULDBLOCK) {
            errno = err;
            return DataDirLockResult::Failed;
        }
        // Only set-up takes the lock exclusive, so a shared lock refused means set-up holds it.
        if (use == DataDirUse::Program || !SharedLockFree(dir)) return DataDirLockResult::HeldBySetUp;
        return DataDirLockResult::HeldByProgram;
    }
    lock.fd = fd;
    return DataDirLockResult::Taken;
}

void UnlockDataDir(DataDirLock& lock) {
    if (lock.fd >= 0) ::close(lock.fd);
    lock.fd = -1;
}

}  // namespace tallybook
