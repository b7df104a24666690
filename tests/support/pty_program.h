#pragma once
// The real program binary run on a pseudo-terminal of 80 x 25, for what only a real process
// shows: death by SIGKILL, signals, and the terminal modes it leaves behind. The test types keys
// into the terminal and reads what the program draws; the terminal's own end stays open here,
// so its modes can be read after the program has ended.

#include <sys/types.h>
#include <termios.h>

#include <string>
#include <string_view>
#include <vector>

namespace tallybook::test {

class PtyProgram {
public:
    // Starts the program (built beside the tests) with `args`, TERM=xterm and, when given, the
    // environment settings `env` ("LC_ALL=C.UTF-8", ...).
    explicit PtyProgram(const std::vector<std::string>& args, const std::vector<std::string>& env = {});
    ~PtyProgram();  // kills the program if it still runs
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    pid_t pid() const { return pid_; }
    // Types the bytes, as a user at the keyboard would.
    void type(std::string_view bytes);
    // Types the bytes and waits until the program has read every key and waits for the next
    // (see waitIdle). False when it did not get there within the time.
    bool answer(std::string_view bytes);
    // Waits until the program has drawn since the last keys were typed, has read every key and
    // sleeps, waiting for the next one, with nothing more drawn for a moment. Every key the tests
    // type changes the screen. False after about five seconds.
    bool waitIdle();
    // Closes the terminal's far end, as a terminal window does when it is closed.
    void hangUp();
    // Waits for the program to end (at most about five seconds; then it is killed) and returns
    // its wait status.
    int finish();

    const std::string& output() const { return output_; }
    // The modes of the terminal when the program was started and as they stand now.
    const termios& modesAtStart() const { return startModes_; }
    termios modesNow() const;

private:
    bool drain();  // reads what the program drew; true when anything came
    pid_t pid_ = -1;
    int master_ = -1;
    int slave_ = -1;
    bool finished_ = false;
    bool drewSinceTyped_ = false;  // the program has drawn since the last keys were typed
    std::string output_;
    termios startModes_{};
};

}  // namespace tallybook::test
