#pragma once
// The system calls through which the record files, the text files and the printer reach the disk and the print
// command, gathered in one table. The program never changes it; the tests put in their own
// functions to make a chosen call fail (a full disk part-way through a record, a failing sync, a
// read-only directory, a printer that stops) and check that nothing stored is lost or torn. In
// a normal run each call is one indirect jump to the system's own function.

#include <sys/types.h>

#include <cstddef>
#include <string_view>

namespace tallybook {

struct SystemCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*pwrite)(int fd, const void* data, std::size_t length, off_t offset);
    ssize_t (*write)(int fd, const void* data, std::size_t length);
    int (*fdatasync)(int fd);
    int (*ftruncate)(int fd, off_t length);
    int (*fallocate)(int fd, int mode, off_t offset, off_t length);
    // Whole files and folders (the new-year close): names given, moved and taken away.
    int (*rename)(const char* from, const char* to);
    int (*link)(const char* from, const char* to);
    int (*unlink)(const char* path);
    int (*mkdir)(const char* path, mode_t mode);
    int (*rmdir)(const char* path);
};

// The system's own functions.
SystemCalls RealSystemCalls();

// The table in use: the record files (opening, writing, syncing, cutting back), the printer's
// sinks (opening the spool file, writing to it or to a print command's pipe) and the new-year
// close (its files and folders) call through it.
extern SystemCalls systemCalls;

// Hands every byte of `bytes` to `fd` through systemCalls.write, going on after a short or an
// interrupted write. False with errno set when the file took only part of them; a write that
// takes nothing and gives no reason counts as a full disk (ENOSPC).
bool WriteAllBytes(int fd, std::string_view bytes);

}  // namespace tallybook
