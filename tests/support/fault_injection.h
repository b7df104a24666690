#pragma once
// Makes a chosen system call of the record files or the printer fail, through the platform's
// table of system calls. One fault at a time, armed for the life of a FaultInjection object;
// every other call goes to the system as usual.

#include <functional>
#include <string>

namespace tallybook::test {

// Read covers read and pread alike: a disk that fails under whatever reads it.
enum class FaultCall { Open, Pwrite, Write, Fdatasync, Fallocate, Rename, Link, Unlink, Mkdir, Rmdir, Read };

struct Fault {
    FaultCall call = FaultCall::Pwrite;
    // Which call of that kind fails, counted from 1 while the fault is armed; 0 makes every one
    // of them fail (a directory that stays read-only).
    int nth = 1;
    int error = 0;  // the errno it fails with
    // For pwrite and write: the bytes that land before the failure. The call takes that many,
    // reports a short write, and the next call (the rest of the same write) fails, the way a
    // disk fills up in the middle of a record. 0: the call fails at once.
    long bytesFirst = 0;
    // For open: only opens for writing fail (reading a read-only directory still works).
};

class FaultInjection {
public:
    // `onFailure` runs once, as the chosen call fails (a test may end its key script there).
    // `onSynced` runs after every sync that succeeds: a write has then reached the disk whole.
    explicit FaultInjection(const Fault& fault, std::function<void()> onFailure = {},
                            std::function<void()> onSynced = {});
    ~FaultInjection();
    FaultInjection(const FaultInjection&) = delete;
    FaultInjection& operator=(const FaultInjection&) = delete;
    bool fired() const;  // whether the failure happened
};

// Counts the calls of one kind while it lives, failing none of them.
class CallCounter {
public:
    explicit CallCounter(FaultCall call);
    ~CallCounter();
    CallCounter(const CallCounter&) = delete;
    CallCounter& operator=(const CallCounter&) = delete;
    int count() const;
};

std::string FaultCallName(FaultCall call);

}  // namespace tallybook::test
