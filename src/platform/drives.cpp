/*
 * Turns a file name with an optional A:, B: or C: prefix into a path inside that drive's
 * directory, first making the B or C folder when it is flagged to be made.
 */
#include "platform/drives.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/program_error.h"
#include "platform/system_calls.h"

namespace tallybook {

std::string ResolveFileName(const Drives& d, std::string_view fileName) {
    const std::string* dir = &d.a;
    bool makeWhenMissing = false;
    // A colon is a prefix only as the second character; with no prefix the name is on drive A,
    // e.g. "TRANSACT" gives "./TRANSACT" with the default drives.
    if (fileName.size() >= 2 && fileName[1] == ':') {
        switch (fileName[0]) {
            case 'A': case 'a': dir = &d.a; break;
            case 'B': case 'b': dir = &d.b; makeWhenMissing = d.makeB; break;
            case 'C': case 'c': dir = &d.c; makeWhenMissing = d.makeC; break;
            default: throw ProgramError{errc::BadFileName};
        }
        fileName.remove_prefix(2);
    }
    if (fileName.empty() || fileName.find('/') != std::string_view::npos) {
        throw ProgramError{errc::BadFileName};
    }
    struct stat st {};
    // Only a missing folder of a drive to be made is created; EEXIST means it appeared meanwhile.
    // The second stat then requires a directory in every case.
    if (systemCalls.stat(dir->c_str(), &st) != 0 && errno == ENOENT && makeWhenMissing) {
        if (systemCalls.mkdir(dir->c_str(), 0755) != 0 && errno != EEXIST) throw ProgramError{DiskErrorCode(errno)};
    }
    if (systemCalls.stat(dir->c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        throw ProgramError{errc::PathNotFound};
    }
    return *dir + "/" + std::string(fileName);
}

}  // namespace tallybook
