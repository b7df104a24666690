#include "platform/system_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tallybook {

namespace {

// open takes its mode only when it may create the file; this form always passes it.
int OpenFile(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

}  // namespace

SystemCalls RealSystemCalls() {
    return SystemCalls{OpenFile, ::pwrite, ::write,  ::fdatasync, ::ftruncate, ::fallocate,
                       ::rename, ::link,   ::unlink, ::mkdir,     ::rmdir};
}

SystemCalls systemCalls = RealSystemCalls();

bool WriteAllBytes(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = systemCalls.write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (put == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

}  // namespace tallybook
