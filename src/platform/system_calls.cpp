#include "platform/system_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace tallybook {

namespace {

// open takes its mode only when it may create the file; this form always passes it.
int OpenFile(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

}  // namespace

SystemCalls RealSystemCalls() {
    return SystemCalls{OpenFile, ::pwrite, ::write,  ::fdatasync, ::ftruncate, ::fallocate,
                       ::rename, ::link,   ::unlink, ::mkdir,     ::rmdir,     ::unlinkat};
}

SystemCalls systemCalls = RealSystemCalls();

}  // namespace tallybook
