/*
 * Starts shell commands and reaps them with POSIX calls. StartShellCommand spawns /bin/sh -c with
 * the given descriptors as its standard streams, and Wait blocks in waitpid until that child ends.
 */
#include "platform/child_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace tallybook {

int ChildProcess::Wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    // A wait cut short by a signal is retried; any other error gives -1.
    while (::waitpid(pid_, &status, 0) < 0) {
        if (errno != EINTR) {
            status = -1;
            break;
        }
    }
    // The pid is cleared either way, so a later Wait or the destructor returns -1 at once.
    pid_ = -1;
    return status;
}

ChildProcess StartShellCommand(const std::string& command, int input, int output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // The default-signal set takes effect only with this flag.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    // The copy is needed because argv takes non-const char pointers.
    std::string line = command;
    char shell[] = "/bin/sh";
    char dashC[] = "-c";
    char* argv[] = {shell, dashC, line.data(), nullptr};
    pid_t pid = -1;
    const int failed = ::posix_spawn(&pid, shell, &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return failed == 0 ? ChildProcess(pid) : ChildProcess();
}

}  // namespace tallybook
