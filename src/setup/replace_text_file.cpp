#include "setup/replace_text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/drives.h"
#include "platform/program_error.h"
#include "platform/safekeeping.h"
#include "shell/config_files.h"

namespace tallybook {

namespace {

[[noreturn]] void ThrowDiskError(int err) { throw ProgramError{DiskErrorCode(err)}; }

// The bytes of `path`, or false when there is no such file.
bool ReadWholeFile(const std::string& path, std::string& bytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return false;
        ThrowDiskError(errno);
    }
    char buffer[8192];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            ThrowDiskError(err);
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return true;
}

// Writes `bytes` to a fresh `tempPath`, waits until they are on the disk, and renames the file
// to `path`. The temporary file is removed again when anything fails.
void WriteAndRename(const std::string& tempPath, const std::string& path, std::string_view bytes) {
    // O_NOFOLLOW: a link planted under the temporary name is not written through.
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) ThrowDiskError(errno);
    int err = 0;
    std::size_t done = 0;
    while (err == 0 && done < bytes.size()) {
        ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno != EINTR) err = errno;
            continue;
        }
        done += static_cast<std::size_t>(put);
    }
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && std::rename(tempPath.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(tempPath.c_str());
        ThrowDiskError(err);
    }
}

// The renames are part of the directory; they reach the disk when it is synced.
void SyncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) ThrowDiskError(errno);
    // Some file systems cannot sync a directory (EINVAL); they keep their entries safe themselves.
    if (::fsync(fd) != 0 && errno != EINVAL) {
        int err = errno;
        ::close(fd);
        ThrowDiskError(err);
    }
    ::close(fd);
}

// The number of items the program's item reader finds in `bytes`.
long CountItems(std::string_view bytes) {
    ItemReader reader(bytes);
    long count = 0;
    for (;;) {
        const std::size_t next = reader.text.find_first_not_of(" \t\r\n", reader.position);
        if (next == std::string_view::npos || reader.text[next] == '\x1a') return count;
        try {
            ReadTextItem(reader);
        } catch (const ProgramError&) {
            return count;
        }
        ++count;
    }
}

}  // namespace

void ReplaceTextFile(Program& p, std::string_view name, std::string_view bytes) {
    const std::string path = ResolveFileName(p.platform.drives, name);
    const std::string tempPath = path + ".tmp";
    std::string previous;
    const bool existed = ReadWholeFile(path, previous);
    if (existed && previous == bytes) return;
    BackUpBeforeFirstWrite(p.platform.safekeeping);
    if (existed) WriteAndRename(tempPath, path + ".bak", previous);
    WriteAndRename(tempPath, path, bytes);
    SyncDirectory(p.platform.drives.a);
    LogFileRewrite(p.platform.safekeeping, name, existed ? CountItems(previous) : 0, CountItems(bytes));
}

}  // namespace tallybook
