#include "platform/system_calls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace tallybook {

namespace {

// open takes its mode only when it may create the file; this form always passes it.
int OpenFile(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
int OpenFileAt(int folderFd, const char* name, int flags, mode_t mode) { return ::openat(folderFd, name, flags, mode); }
// fcntl takes a third argument of a type set by the command; every command used here takes an int.
int ControlFile(int fd, int command, int argument) { return ::fcntl(fd, command, argument); }

}  // namespace

SystemCalls RealSystemCalls() {
    return SystemCalls{OpenFile,   ::pwrite,    ::write,   ::fdatasync, ::ftruncate, ::fallocate, ::rename,
                       ::link,     ::unlink,    ::mkdir,   ::rmdir,     ::unlinkat,  ::read,      ::pread,
                       ::close,    ::lseek,     OpenFileAt, ::stat,     ::lstat,     ::fstat,     ::fstatat,
                       ::flock,    ControlFile, ::fchmod,  ::futimens,  ::fdopendir, ::readdir,   ::closedir};
}

SystemCalls systemCalls = RealSystemCalls();

}  // namespace tallybook
