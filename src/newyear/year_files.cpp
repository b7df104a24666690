/*
 * Wraps the file and folder steps of the year close in functions that throw a YearFileError, with
 * the path and errno, when the system refuses. Writes, links, renames, folder creation and
 * removals go through systemCalls; reads, stat, folder listing and the opens of ReadWholeFile and
 * SyncFolder call the system directly. WriteNewFile is the one writer: it creates with O_EXCL,
 * writes, fdatasyncs and removes its file on failure. CreateFileWith, ReplaceFileWith and the copy
 * branch of LinkOrCopy build on it, and ReplaceFileWith adds a rename and a folder sync.
 */
#include "newyear/year_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/system_calls.h"
#include "platform/unique_fd.h"

namespace tallybook {

namespace {

[[noreturn]] void Fail(const std::string& path, int error) { throw YearFileError{path, error}; }

void WriteAllTo(int fd, const std::string& path, std::string_view bytes) {
    if (!WriteAllBytes(fd, bytes)) Fail(path, errno);
}

// Writes a new file at `path` (O_EXCL: nothing already there is written through) and syncs it.
void WriteNewFile(const std::string& path, std::string_view bytes) {
    // O_NOFOLLOW stops the write from going through a symbolic link at path; the 0644 mode is
    // narrowed by the umask.
    UniqueFd fd(systemCalls.open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd.valid()) Fail(path, errno);
    try {
        WriteAllTo(fd.get(), path, bytes);
        if (systemCalls.fdatasync(fd.get()) != 0) Fail(path, errno);
    } catch (const YearFileError&) {
        // The descriptor is closed before the unlink, so a failed write or sync leaves no partial
        // file under the name; the unlink's own result is ignored.
        fd.reset();
        systemCalls.unlink(path.c_str());
        throw;
    }
}

std::string FolderOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    // A bare name lives in the current folder and "/x" in the root, so the folder is never an
    // empty string; "a/b/c" gives "a/b".
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string Describe(const YearFileError& e) { return e.path + ": " + std::strerror(e.error); }

bool PathExists(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a dangling symbolic link counts as existing; IsRegularFile
    // uses stat and follows them.
    return ::lstat(path.c_str(), &st) == 0;
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ReadWholeFile(const std::string& path, bool* exists) {
    if (exists != nullptr) *exists = false;
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; the fstat check below then
    // refuses anything but a regular file with EINVAL.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid()) {
        // Only ENOENT means missing: *exists stays false and "" comes back.
        if (errno == ENOENT) return {};
        Fail(path, errno);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) Fail(path, errno);
    if (!S_ISREG(st.st_mode)) Fail(path, EINVAL);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            // A read cut short by a signal is retried.
            if (errno == EINTR) continue;
            Fail(path, errno);
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    if (exists != nullptr) *exists = true;
    return bytes;
}

void CreateFileWith(const std::string& path, std::string_view bytes) { WriteNewFile(path, bytes); }

void ReplaceFileWith(const std::string& path, std::string_view bytes) {
    const std::string temp = path + ".tmp";
    // A leftover .tmp has to go first, because WriteNewFile's O_EXCL would refuse it.
    RemoveFile(temp);  // left by a run that ended before its rename
    WriteNewFile(temp, bytes);
    if (systemCalls.rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        // errno is saved before the unlink, which may change it; the error is reported on path,
        // not on the temporary name.
        systemCalls.unlink(temp.c_str());
        Fail(path, error);
    }
    // The rename lasts across a crash only once the folder's entry is synced.
    SyncFolder(FolderOf(path));
}

void LinkOrCopy(const std::string& from, const std::string& to) {
    if (systemCalls.link(from.c_str(), to.c_str()) == 0) return;
    // File systems without hard links (EPERM, ENOTSUP, EXDEV...) get a copy; a full disk or a
    // name already there is a failure as it stands.
    if (errno == ENOSPC || errno == EDQUOT || errno == EEXIST || errno == EIO || errno == EROFS) Fail(to, errno);
    // The copy reads all of `from` into memory and writes it through WriteNewFile, so it also
    // fails when `to` exists.
    WriteNewFile(to, ReadWholeFile(from));
}

void RenamePath(const std::string& from, const std::string& to) {
    if (systemCalls.rename(from.c_str(), to.c_str()) != 0) Fail(from, errno);
}

void MakeFolder(const std::string& path) {
    if (systemCalls.mkdir(path.c_str(), 0755) != 0) Fail(path, errno);
}

void RemoveFile(const std::string& path) {
    if (systemCalls.unlink(path.c_str()) != 0 && errno != ENOENT) Fail(path, errno);
}

void RemoveFolderWithFiles(const std::string& path) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(path.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(dir);
    } else if (errno == ENOENT) {
        return;
    } else {
        Fail(path, errno);
    }
    // Each entry is removed with unlink, so a folder inside makes RemoveFile fail and the removal
    // stops there.
    for (const std::string& name : names) RemoveFile(path + "/" + name);
    // ENOENT here is no failure, so a folder that is already gone does not fail the removal.
    if (systemCalls.rmdir(path.c_str()) != 0 && errno != ENOENT) Fail(path, errno);
}

void SyncFolder(const std::string& path) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) Fail(path, errno);
    // Some file systems cannot sync a folder (EINVAL); they keep their entries safe themselves.
    if (systemCalls.fdatasync(fd.get()) != 0 && errno != EINVAL) Fail(path, errno);
}

}  // namespace tallybook
