/*
 * Finds the folder holding a path and fsyncs it so a new or renamed entry survives a power cut;
 * failures become disk error codes.
 */
#include "platform/directory_sync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/program_error.h"
#include "platform/unique_fd.h"

namespace tallybook {

void SyncDirectoryOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    // "/x" gives "/", "a/b" gives "a", and a bare name gives the working folder.
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    const UniqueFd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) throw ProgramError{DiskErrorCode(errno)};
    if (::fsync(fd.get()) != 0 && errno != EINVAL) throw ProgramError{DiskErrorCode(errno)};
}

}  // namespace tallybook
