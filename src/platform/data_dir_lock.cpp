#include "platform/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "platform/system_calls.h"

namespace tallybook {

namespace {

UniqueFd OpenDirectory(const std::string& dir) {
    return UniqueFd(systemCalls.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
}

// Whether a shared lock could be had on the directory just now: true while only copies of the
// program hold it, false while set-up does.
bool SharedLockFree(const std::string& dir) {
    const UniqueFd fd = OpenDirectory(dir);
    return fd.valid() && systemCalls.flock(fd.get(), LOCK_SH | LOCK_NB) == 0;
}

}  // namespace

DataDirLockResult LockDataDir(const std::string& dir, DataDirUse use, DataDirLock& lock) {
    UnlockDataDir(lock);
    UniqueFd fd = OpenDirectory(dir);
    if (!fd.valid()) return DataDirLockResult::Failed;
    const int operation = use == DataDirUse::SetUp ? LOCK_EX : LOCK_SH;
    if (systemCalls.flock(fd.get(), operation | LOCK_NB) != 0) {
        const int err = errno;
        fd.reset();
        if (err != EWOULDBLOCK) {
            errno = err;
            return DataDirLockResult::Failed;
        }
        // Only set-up takes the lock exclusive, so a shared lock refused means set-up holds it.
        if (use == DataDirUse::Program || !SharedLockFree(dir)) return DataDirLockResult::HeldBySetUp;
        return DataDirLockResult::HeldByProgram;
    }
    lock.fd = std::move(fd);
    return DataDirLockResult::Taken;
}

bool ChangeDataDirLock(DataDirLock& lock, DataDirUse use) {
    const int operation = use == DataDirUse::SetUp ? LOCK_EX : LOCK_SH;
    return lock.fd.valid() && systemCalls.flock(lock.fd.get(), operation | LOCK_NB) == 0;
}

void UnlockDataDir(DataDirLock& lock) { lock.fd.reset(); }

bool DataDirReadOnly(const std::string& dir) {
    const UniqueFd probe(systemCalls.open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    return !probe.valid() && (errno == EROFS || errno == EACCES || errno == EPERM);
}

}  // namespace tallybook
