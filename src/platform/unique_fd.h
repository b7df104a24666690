#pragma once
// A file descriptor that closes itself: every way out of a function that opened it, a thrown
// error included, closes it once.

#include <unistd.h>

#include <utility>

#include "platform/system_calls.h"

namespace tallybook {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { reset(); }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Hands the descriptor over to the caller, who closes it; holds none afterwards.
    int release() { return std::exchange(fd_, -1); }
    // Closes the descriptor (a failure of close is of no use to anyone here) and holds none.
    void reset() {
        if (fd_ >= 0) systemCalls.close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

}  // namespace tallybook
