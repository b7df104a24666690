/*
 * Replaces entries of the shared systemCalls table with wrappers that count calls of the armed
 * kind and make the chosen one fail with the fault's errno, all driven by one file-level
 * ArmedFault. FaultInjection and CallCounter install it in their constructors and restore the real
 * table in their destructors, so only one may live at a time; a second would overwrite the first's
 * state. Strikes decides for each call, Fire records the failure and runs the test's callback
 * once, and FaultyWrite adds the short write whose next call fails.
 */
#include "support/fault_injection.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/system_calls.h"

namespace tallybook::test {

namespace {

// State of the one armed fault, reset whole by Install and Uninstall.
struct ArmedFault {
    Fault fault;
    bool counting = false;  // a CallCounter: count only
    // Counts every call of the armed kind, the failed ones too, and is what a CallCounter reports.
    int calls = 0;
    bool fired = false;
    bool failNext = false;  // a short write was reported: its continuation fails
    std::function<void()> onFailure;
    std::function<void()> onSynced;
};

ArmedFault armed;

// Whether this call of the armed kind is the one to fail.
bool Strikes(FaultCall call) {
    if (armed.fault.call != call) return false;
    ++armed.calls;
    if (armed.counting) return false;
    // A short write left failNext set, so the next call of the same kind fails whatever nth says.
    if (armed.failNext) {
        armed.failNext = false;
        return true;
    }
    // With nth set the fault fires once: nth 2 passes call 1, fails call 2 and passes every call
    // after; with nth 0 every call fails.
    if (armed.fired && armed.fault.nth != 0) return false;
    return armed.fault.nth == 0 || armed.calls == armed.fault.nth;
}

// Marks the fault as happened; the test's own step runs the first time.
void Fire() {
    // onFailure runs only on the first firing, so with nth 0 it runs once though many calls fail.
    if (!armed.fired && armed.onFailure) armed.onFailure();
    armed.fired = true;
}

int Open(const char* path, int flags, mode_t mode) {
    // Opens for reading go straight to the system and, since Strikes is not reached, are not
    // counted either.
    const bool writing = (flags & O_ACCMODE) != O_RDONLY;
    if (writing && Strikes(FaultCall::Open)) {
        Fire();
        errno = armed.fault.error;
        return -1;
    }
    return RealSystemCalls().open(path, flags, mode);
}

// A write that fails, or lands `bytesFirst` bytes and reports that short count.
template <typename Real>
ssize_t FaultyWrite(FaultCall call, std::size_t length, Real real) {
    if (!Strikes(call)) return real(length);
    // A call after the first firing is a continuation, and only the first firing may land a short
    // write.
    const bool continuation = armed.fired;
    Fire();
    // Example: bytesFirst 10 on a 30-byte write hands 10 bytes to the system and returns its
    // count, then the next write of the kind fails; a bytesFirst not below the length fails at
    // once.
    if (!continuation && armed.fault.bytesFirst > 0 && static_cast<std::size_t>(armed.fault.bytesFirst) < length) {
        armed.failNext = true;
        return real(static_cast<std::size_t>(armed.fault.bytesFirst));
    }
    errno = armed.fault.error;
    return -1;
}

ssize_t Pwrite(int fd, const void* data, std::size_t length, off_t offset) {
    return FaultyWrite(FaultCall::Pwrite, length,
                       [&](std::size_t n) { return RealSystemCalls().pwrite(fd, data, n, offset); });
}

ssize_t Write(int fd, const void* data, std::size_t length) {
    return FaultyWrite(FaultCall::Write, length, [&](std::size_t n) { return RealSystemCalls().write(fd, data, n); });
}

int Fdatasync(int fd) {
    if (Strikes(FaultCall::Fdatasync)) {
        Fire();
        errno = armed.fault.error;
        return -1;
    }
    const int result = RealSystemCalls().fdatasync(fd);
    // onSynced runs only after a real sync succeeds, never after an injected failure.
    if (result == 0 && armed.onSynced) armed.onSynced();
    return result;
}

int Fallocate(int fd, int mode, off_t offset, off_t length) {
    if (Strikes(FaultCall::Fallocate)) {
        Fire();
        errno = armed.fault.error;
        return -1;
    }
    return RealSystemCalls().fallocate(fd, mode, offset, length);
}

ssize_t Read(int fd, void* data, std::size_t length) {
    if (Strikes(FaultCall::Read)) {
        Fire();
        errno = armed.fault.error;
        return -1;
    }
    return RealSystemCalls().read(fd, data, length);
}

ssize_t Pread(int fd, void* data, std::size_t length, off_t offset) {
    // pread is armed as Read too, so nth counts reads of both kinds together.
    if (Strikes(FaultCall::Read)) {
        Fire();
        errno = armed.fault.error;
        return -1;
    }
    return RealSystemCalls().pread(fd, data, length, offset);
}

// A call on names (rename, link, unlink, mkdir, rmdir) that fails at once when it is the one.
template <typename... Args>
int FaultyNameCall(FaultCall call, int (*real)(Args...), Args... args) {
    if (Strikes(call)) {
        Fire();
        errno = armed.fault.error;
        return -1;
    }
    return real(args...);
}

int Rename(const char* from, const char* to) { return FaultyNameCall(FaultCall::Rename, RealSystemCalls().rename, from, to); }
int Link(const char* from, const char* to) { return FaultyNameCall(FaultCall::Link, RealSystemCalls().link, from, to); }
int Unlink(const char* path) { return FaultyNameCall(FaultCall::Unlink, RealSystemCalls().unlink, path); }
int Mkdir(const char* path, mode_t mode) { return FaultyNameCall(FaultCall::Mkdir, RealSystemCalls().mkdir, path, mode); }
int Rmdir(const char* path) { return FaultyNameCall(FaultCall::Rmdir, RealSystemCalls().rmdir, path); }
// A name removed under a folder's handle is an unlink, or an rmdir for a folder.
int Unlinkat(int folderFd, const char* name, int flags) {
    // Rmdir and Unlink faults thus also strike unlinkat, and its calls count toward their nth.
    return FaultyNameCall((flags & AT_REMOVEDIR) != 0 ? FaultCall::Rmdir : FaultCall::Unlink, RealSystemCalls().unlinkat,
                          folderFd, name, flags);
}

void Install(const Fault& fault, bool counting, std::function<void()> onFailure = {},
             std::function<void()> onSynced = {}) {
    // Resetting first keeps counts and flags of an earlier fault from carrying over.
    armed = ArmedFault{};
    armed.fault = fault;
    armed.counting = counting;
    armed.onFailure = std::move(onFailure);
    armed.onSynced = std::move(onSynced);
    // The real table is copied whole first, so each entry not replaced below still calls the
    // system.
    systemCalls = RealSystemCalls();
    systemCalls.open = Open;
    systemCalls.pwrite = Pwrite;
    systemCalls.write = Write;
    systemCalls.fdatasync = Fdatasync;
    systemCalls.fallocate = Fallocate;
    systemCalls.rename = Rename;
    systemCalls.link = Link;
    systemCalls.unlink = Unlink;
    systemCalls.mkdir = Mkdir;
    systemCalls.rmdir = Rmdir;
    systemCalls.unlinkat = Unlinkat;
    systemCalls.read = Read;
    systemCalls.pread = Pread;
}

void Uninstall() {
    // The real calls come back before the state is cleared, so no wrapper runs against a reset
    // fault.
    systemCalls = RealSystemCalls();
    armed = ArmedFault{};
}

}  // namespace

FaultInjection::FaultInjection(const Fault& fault, std::function<void()> onFailure,
                               std::function<void()> onSynced) {
    Install(fault, false, std::move(onFailure), std::move(onSynced));
}
FaultInjection::~FaultInjection() { Uninstall(); }
// Reads the shared state, so it answers for whichever fault is armed now.
bool FaultInjection::fired() const { return armed.fired; }

CallCounter::CallCounter(FaultCall call) {
    // A default Fault but for the call; counting makes Strikes return before any failure, so nth
    // and error are unused.
    Fault f;
    f.call = call;
    Install(f, true);
}
CallCounter::~CallCounter() { Uninstall(); }
int CallCounter::count() const { return armed.calls; }

std::string FaultCallName(FaultCall call) {
    switch (call) {
        case FaultCall::Open: return "open";
        case FaultCall::Pwrite: return "pwrite";
        case FaultCall::Write: return "write";
        case FaultCall::Fdatasync: return "fdatasync";
        case FaultCall::Fallocate: return "fallocate";
        case FaultCall::Rename: return "rename";
        case FaultCall::Link: return "link";
        case FaultCall::Unlink: return "unlink";
        case FaultCall::Mkdir: return "mkdir";
        case FaultCall::Rmdir: return "rmdir";
        case FaultCall::Read: return "read";
    }
    // Reached only for a value outside the listed enumerators.
    return "?";
}

}  // namespace tallybook::test
