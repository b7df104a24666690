#pragma once
// A child process this program started, waited for exactly once: by Wait, or when its owner
// goes away, so that no finished child is left behind unreaped.

#include <sys/types.h>

#include <string>
#include <utility>

namespace tallybook {

class ChildProcess {
public:
    ChildProcess() = default;
    explicit ChildProcess(pid_t pid) : pid_(pid) {}
    ChildProcess(ChildProcess&& other) noexcept : pid_(std::exchange(other.pid_, -1)) {}
    ChildProcess& operator=(ChildProcess&& other) noexcept {
        if (this != &other) {
            Wait();
            pid_ = std::exchange(other.pid_, -1);
        }
        return *this;
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Wait(); }

    bool running() const { return pid_ > 0; }
    // Waits for the child to end and holds none afterwards. Its status as waitpid reports it
    // (0 for a command that ended with success), or -1 when there was none or the wait failed.
    int Wait();

private:
    pid_t pid_ = -1;
};

// Starts `command` through /bin/sh -c with `input` as its standard input and `output` as its
// standard output and error, SIGPIPE and SIGXFSZ back at their defaults (this program ignores
// them). A child that could not be started is not running.
ChildProcess StartShellCommand(const std::string& command, int input, int output);

}  // namespace tallybook
