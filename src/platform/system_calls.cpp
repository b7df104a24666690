#include "platform/system_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace tallybook {

namespace {

// open takes its mode only when it may create the file; this form always passes it.
int OpenFile(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

}  // namespace

SystemCalls RealSystemCalls() {
    return SystemCalls{OpenFile, ::pwrite, ::write, ::fdatasync, ::ftruncate, ::fallocate, ::rename};
}

SystemCalls systemCalls = RealSystemCalls();

}  // namespace tallybook
