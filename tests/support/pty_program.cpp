/*
 * Runs the real program binary on an 80 x 25 pseudo-terminal and drives it the way a user would.
 * The constructor opens the pair, records the slave side's starting modes and forks a child that
 * execs the program with the slave as its controlling terminal and standard streams. The master is
 * made non-blocking, so drain returns as soon as nothing is pending. type feeds keys and drain
 * collects output into output_. waitIdle polls until the program has drawn, read its input and
 * gone to sleep, and finish reaps the child. The slave stays open in the test, so its modes can
 * still be read after the child ends.
 */
#include "support/pty_program.h"

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace tallybook::test {

namespace {

using Clock = std::chrono::steady_clock;

// The state letter of a process from /proc: 'S' while it sleeps waiting, 'R' running, 'D' in
// the disk, 'Z' ended.
char ProcessState(pid_t pid) {
    // The command name in /proc/<pid>/stat is in parentheses and may itself hold ")", so the last
    // ")" is found and the state letter two characters later is taken. A missing or short file
    // reads as 'Z'.
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    return close == std::string::npos || close + 2 >= text.size() ? 'Z' : text[close + 2];
}

}  // namespace

PtyProgram::PtyProgram(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) std::abort();
    ::tcgetattr(slave_, &startModes_);
    std::vector<std::string> argv{TALLYBOOK_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = ::fork();
    // setsid has to come first: only a session leader with no controlling terminal can take the
    // slave with TIOCSCTTY.
    if (pid_ == 0) {
        ::setsid();
        ::ioctl(slave_, TIOCSCTTY, 0);
        ::dup2(slave_, STDIN_FILENO);
        ::dup2(slave_, STDOUT_FILENO);
        ::dup2(slave_, STDERR_FILENO);
        ::close(master_);
        ::close(slave_);
        ::setenv("TERM", "xterm", 1);
        for (const std::string& setting : env) {
            // Each setting is split at its first "=", so the value may itself contain "=".
            const std::size_t equals = setting.find('=');
            ::setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
        }
        std::vector<char*> pointers;
        // execv needs a null-terminated array of char pointers. The pointers stay valid because
        // argv lives until the exec.
        for (std::string& a : argv) pointers.push_back(a.data());
        pointers.push_back(nullptr);
        ::execv(pointers[0], pointers.data());
        ::_exit(127);
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyProgram::~PtyProgram() {
    // A program never reaped through finish is killed and reaped here.
    if (!finished_) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    // hangUp may already have closed the master and set it to -1.
    if (master_ >= 0) ::close(master_);
    ::close(slave_);
}

void PtyProgram::type(std::string_view bytes) {
    // Cleared before writing, so waitIdle waits for drawing that follows these keys.
    drewSinceTyped_ = false;
    while (!bytes.empty()) {
        const ssize_t put = ::write(master_, bytes.data(), bytes.size());
        if (put > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(put));
        } else {
            // A full input queue makes the non-blocking write fail. Reading the output lets a
            // program blocked on drawing go on and take keys.
            drain();
        }
    }
}

bool PtyProgram::answer(std::string_view bytes) {
    type(bytes);
    return waitIdle();
}

bool PtyProgram::drain() {
    bool any = false;
    char buffer[4096];
    for (;;) {
        const ssize_t got = master_ >= 0 ? ::read(master_, buffer, sizeof buffer) : -1;
        // A result of 0 or -1 (nothing pending on the non-blocking master, or no master after
        // hangUp) ends the loop.
        if (got <= 0) return any;
        output_.append(buffer, static_cast<std::size_t>(got));
        any = true;
        drewSinceTyped_ = true;
    }
}

bool PtyProgram::waitIdle() {
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    int quiet = 0;
    while (Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const bool drew = drain();
        int unread = 0;
        ::ioctl(slave_, FIONREAD, &unread);
        // The terminal hands typed bytes on to the program's side a moment later, so an empty
        // queue alone does not show they were read: the program must also have drawn since (it
        // draws only when it comes back to wait for a key), then stayed quiet and asleep.
        if (drewSinceTyped_ && !drew && unread == 0 && ProcessState(pid_) == 'S') {
            // Eight 2 ms rounds in a row are needed, and any output or unread byte starts the
            // count again.
            if (++quiet >= 8) return true;  // a quiet spell of some 16 ms
        } else {
            quiet = 0;
        }
    }
    return false;
}

void PtyProgram::hangUp() {
    drain();
    ::close(master_);
    // Set to -1 so drain and the destructor do not use the closed descriptor.
    master_ = -1;
}

int PtyProgram::finish() {
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child runs. Draining in the loop keeps the child
    // from blocking on a full output queue.
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            break;
        }
        drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    drain();
    // Marks the child as reaped, so the destructor does not kill that pid.
    finished_ = true;
    return status;
}

termios PtyProgram::modesNow() const {
    termios modes{};
    ::tcgetattr(slave_, &modes);
    return modes;
}

}  // namespace tallybook::test
