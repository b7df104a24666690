#pragma once
// The system calls through which the program reads and changes the disk and reaches the print
// command, gathered in one table. The program never changes it; the tests put in their own functions to
// make a chosen call fail (a full disk part-way through a record, a failing sync, a read-only
// directory, a printer that stops) or to end the process there, and check that nothing stored is
// lost or torn. In a normal run each call is one indirect jump to the system's own function.
// Whatever calls it is the file toolkit (platform/file_toolkit.h), the record files, the change
// log and the printer.

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace tallybook {

struct SystemCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*pwrite)(int fd, const void* data, std::size_t length, off_t offset);
    ssize_t (*write)(int fd, const void* data, std::size_t length);
    int (*fdatasync)(int fd);
    int (*ftruncate)(int fd, off_t length);
    int (*fallocate)(int fd, int mode, off_t offset, off_t length);
    // Whole files and folders: names given, moved and taken away.
    int (*rename)(const char* from, const char* to);
    int (*link)(const char* from, const char* to);
    int (*unlink)(const char* path);
    int (*mkdir)(const char* path, mode_t mode);
    int (*rmdir)(const char* path);
    // A name removed under an open folder's handle (AT_REMOVEDIR for a folder), so that nothing
    // is removed through a link put in place of the folder.
    int (*unlinkat)(int folderFd, const char* name, int flags);
    // Reading, and what a name or a handle is.
    ssize_t (*read)(int fd, void* data, std::size_t length);
    ssize_t (*pread)(int fd, void* data, std::size_t length, off_t offset);
    int (*close)(int fd);
    off_t (*lseek)(int fd, off_t offset, int whence);
    int (*openat)(int folderFd, const char* name, int flags, mode_t mode);
    int (*stat)(const char* path, struct stat* st);   // follows a link
    int (*lstat)(const char* path, struct stat* st);  // the link itself
    int (*fstat)(int fd, struct stat* st);
    int (*fstatat)(int folderFd, const char* name, struct stat* st, int flags);
    // Handles: locks, flags and the file's mode and times.
    int (*flock)(int fd, int operation);
    int (*fcntl)(int fd, int command, int argument);
    int (*fchmod)(int fd, mode_t mode);
    int (*futimens)(int fd, const struct timespec times[2]);
    // A folder's names, read through a handle of the folder.
    DIR* (*fdopendir)(int folderFd);
    dirent* (*readdir)(DIR* dir);
    int (*closedir)(DIR* dir);
};

// The system's own functions.
SystemCalls RealSystemCalls();

// The table in use.
extern SystemCalls systemCalls;

}  // namespace tallybook
