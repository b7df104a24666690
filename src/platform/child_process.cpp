#include "platform/child_process.h"

#include <sys/wait.h>

#include <cerrno>

namespace tallybook {

int ChildProcess::Wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0) {
        if (errno != EINTR) {
            status = -1;
            break;
        }
    }
    pid_ = -1;
    return status;
}

}  // namespace tallybook
