#pragma once
// A failure of a file, the printer, memory or arithmetic. Platform operations throw it with the
// code of the error-name table; the restart loop of the start-up sequence is the one place that
// catches it, shows the error report and starts the program again. Where the failure arose is
// the step the program last announced (Program::errorLocation), so the error carries its code
// alone.

namespace tallybook {

struct ProgramError {
    int code = 0;
};

// Error codes used by the platform layer, named for what they report.
namespace errc {
inline constexpr int IllegalFunctionCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int DivisionByZero = 11;
inline constexpr int DeviceTimeout = 24;
inline constexpr int DeviceFault = 25;
inline constexpr int OutOfPaper = 27;
inline constexpr int FileNotFound = 53;
inline constexpr int DeviceIoError = 57;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEnd = 62;
inline constexpr int BadRecordNumber = 63;
inline constexpr int BadFileName = 64;
inline constexpr int DeviceUnavailable = 68;
inline constexpr int DiskWriteProtected = 70;
inline constexpr int DiskNotReady = 71;
inline constexpr int DiskMediaError = 72;
inline constexpr int PathFileAccessError = 75;
inline constexpr int PathNotFound = 76;
}  // namespace errc

// The error code that reports a failed system call on a disk file, from its errno.
int DiskErrorCode(int errnoValue);

}  // namespace tallybook
