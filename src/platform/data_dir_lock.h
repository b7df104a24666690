#pragma once
// The lock that keeps the program and the set-up program apart on one data directory. The
// program takes it shared for its whole run, so several copies may run side by side as before
// (each record file refuses a second user itself); set-up takes it exclusive, so it runs alone.
// The lock is an flock on the directory itself: nothing is left behind in the directory, the
// same directory reached by two different paths is still one lock, and the system drops the
// lock when a program ends, however it ends.

#include <string>

#include "platform/unique_fd.h"

namespace tallybook {

enum class DataDirUse { Program, SetUp };

enum class DataDirLockResult {
    Taken,
    HeldByProgram,  // the program is running on the directory
    HeldBySetUp,    // set-up is running on the directory
    Failed,         // the directory could not be opened; errno tells why
};

struct DataDirLock {
    UniqueFd fd;  // the directory, held open while the lock is taken
};

// Takes the lock on `dir` for `use`, without waiting.
DataDirLockResult LockDataDir(const std::string& dir, DataDirUse use, DataDirLock& lock);
// Changes a lock already taken to the one `use` takes, without waiting: false when another copy
// holds the folder so that it cannot be had. The system gives up the old lock before it takes the
// new one, so on false the caller holds neither and must not go on as if it held the old one.
bool ChangeDataDirLock(DataDirLock& lock, DataDirUse use);
// Gives the lock back; doing so twice does nothing.
void UnlockDataDir(DataDirLock& lock);

// Whether nothing can be written in `dir`: read-only media, a read-only mount, or a folder the
// user may not write. Asked by making a nameless file there, which the system removes with its
// last handle, so nothing is left in the folder however the program ends. A file system that
// makes no nameless files counts as writable (its writes show it otherwise).
bool DataDirReadOnly(const std::string& dir);

}  // namespace tallybook
