#include "platform/replace_text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/directory_sync.h"
#include "platform/program_error.h"
#include "platform/system_calls.h"
#include "platform/text_file.h"
#include "platform/unique_fd.h"

namespace tallybook {

namespace {

[[noreturn]] void ThrowDiskError() { throw ProgramError{DiskErrorCode(errno)}; }

void WriteAll(const UniqueFd& fd, std::string_view bytes) {
    if (!WriteAllBytes(fd.get(), bytes)) ThrowDiskError();
}

// Writes `bytes` to a fresh `tempPath`, waits until they are on the disk, and renames the file
// to `path`. The temporary file is removed again when anything fails.
void WriteAndRename(const std::string& tempPath, const std::string& path, std::string_view bytes) {
    try {
        // O_NOFOLLOW: a link planted under the temporary name is not written through.
        const UniqueFd fd(
            systemCalls.open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (!fd.valid()) ThrowDiskError();
        WriteAll(fd, bytes);
        if (systemCalls.fdatasync(fd.get()) != 0) ThrowDiskError();
        if (systemCalls.rename(tempPath.c_str(), path.c_str()) != 0) ThrowDiskError();
    } catch (const ProgramError&) {
        ::unlink(tempPath.c_str());
        throw;
    }
}

// The text the file holds now, or false when there is none.
bool ReadPresentText(const std::string& path, std::string& bytes) {
    try {
        bytes = ReadTextFile(path);
        return true;
    } catch (const ProgramError& e) {
        if (e.code == errc::FileNotFound) return false;
        throw;
    }
}

}  // namespace

void ReplaceTextFile(const std::string& path, std::string_view bytes) {
    const std::string tempPath = path + ".tmp";
    std::string previous;
    const bool existed = ReadPresentText(path, previous);
    if (existed && previous == bytes) return;
    if (existed) WriteAndRename(tempPath, path + ".bak", previous);
    WriteAndRename(tempPath, path, bytes);
    // The rename is part of the directory: it reaches the disk when the directory is synced.
    SyncDirectoryOf(path);
}

}  // namespace tallybook
