/*
 * Counts the disk-changing system calls made by a piece of work in a forked child, and kills the
 * child with SIGKILL at the numbered call. The child sets the counter state and replaces the
 * global systemCalls table with wrappers that call Step before delegating to the real call. The
 * parent only waits and reads the exit status, so its own copy of the counters stays unused.
 */
#include "support/kill_points.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/system_calls.h"

namespace tallybook::test {

namespace {

// With killAt at 0, Step never matches, because the count is at least 1 after its first increment.
int killAt = 0;
int callsMade = 0;

void Step() {
    // Step runs before the real call, so the numbered call never reaches the disk: with at = 3,
    // two calls go through and the third kills the child.
    if (++callsMade == killAt) ::raise(SIGKILL);
}

SystemCalls KillingSystemCalls() {
    SystemCalls c = RealSystemCalls();
    c.open = [](const char* path, int flags, mode_t mode) {
        // Read-only opens change nothing on disk and are not counted.
        if ((flags & O_ACCMODE) != O_RDONLY) Step();
        return RealSystemCalls().open(path, flags, mode);
    };
    c.write = [](int fd, const void* data, std::size_t length) { Step(); return RealSystemCalls().write(fd, data, length); };
    c.pwrite = [](int fd, const void* data, std::size_t length, off_t offset) {
        Step();
        return RealSystemCalls().pwrite(fd, data, length, offset);
    };
    c.fdatasync = [](int fd) { Step(); return RealSystemCalls().fdatasync(fd); };
    c.ftruncate = [](int fd, off_t length) { Step(); return RealSystemCalls().ftruncate(fd, length); };
    c.rename = [](const char* from, const char* to) { Step(); return RealSystemCalls().rename(from, to); };
    c.link = [](const char* from, const char* to) { Step(); return RealSystemCalls().link(from, to); };
    c.unlink = [](const char* path) { Step(); return RealSystemCalls().unlink(path); };
    c.mkdir = [](const char* path, mode_t mode) { Step(); return RealSystemCalls().mkdir(path, mode); };
    c.rmdir = [](const char* path) { Step(); return RealSystemCalls().rmdir(path); };
    c.unlinkat = [](int folderFd, const char* name, int flags) {
        Step();
        return RealSystemCalls().unlinkat(folderFd, name, flags);
    };
    return c;
}

}  // namespace

// In the child, _exit skips the test framework's teardown. Exit code 3 marks work that returned
// false, which the parent then reports as a failure.
bool RunKilledAt(int at, const std::function<bool()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        killAt = at;
        callsMade = 0;
        systemCalls = KillingSystemCalls();
        ::_exit(work() ? 0 : 3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A kill counts as reaching the point, and the signal must be SIGKILL rather than a crash.
    if (WIFSIGNALED(status)) {
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        return true;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    return false;
}

}  // namespace tallybook::test
