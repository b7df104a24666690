#pragma once
// The one way this program reaches files and folders on the disk: whole files read and written
// (by temporary file, sync and rename), files copied and linked, folders made, listed, synced and
// removed, the write loop of every writer (record files, text files, the printer, the change
// log). Every call that changes the disk goes through the `systemCalls` table, so that the tests
// can make any of them fail, and every descriptor and folder handle is owned.
//
// A data folder is something users copy and receive from others. What lies inside it is opened
// without following symbolic links, and only as regular files and real folders: a link, a FIFO or
// a device under one of the folder's names is refused, naming it, and nothing is removed through
// it. The folders the user names (the data folder itself, the drives' folders, a printer file)
// may be links; only what the program finds inside them is held to this.
//
// Failures are thrown as FileError: the path and the system's reason. The interactive program
// turns one into its error screen's code with ProgramErrorOf at its boundary; the batch commands
// print Describe's line.

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <streambuf>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/program_error.h"
#include "platform/unique_fd.h"

namespace tallybook {

// Why a file was refused without the system having been asked to do anything with it.
enum class FileRefusal {
    None,        // `error` holds the system's reason
    Link,        // a symbolic link inside the data folder
    NotRegular,  // a FIFO, a device, a socket or a folder where a file belongs
    NotFolder,   // something else where a folder belongs
};

// A step on a file or folder that failed: which path, and why.
struct FileError {
    std::string path;
    int error = 0;  // errno; for a refusal, the errno closest to it
    FileRefusal refusal = FileRefusal::None;
};

// One line for the user: "PATH: the system's words", or what was refused and why.
std::string Describe(const FileError& e);

// The error screen's code for a failure: a refusal is PATH/FILE ACCESS ERROR, a missing file
// FILE NOT FOUND when `missingIsNotFound`, anything else the disk error of its errno.
ProgramError ProgramErrorOf(const FileError& e, bool missingIsNotFound = false);

// ---- What a path is -------------------------------------------------------------------------

enum class PathKind { Missing, RegularFile, Folder, Link, Other };

// What `path` itself is, a symbolic link not followed. A path that cannot be looked at for
// another reason than its absence is Other.
PathKind KindOf(const std::string& path);
bool PathExists(const std::string& path);  // anything at all, a dangling link included
bool IsRegularFile(const std::string& path);  // a regular file itself, not a link to one
bool IsRealFolder(const std::string& path);   // a folder itself, not a link to one
// Whether `path` leads to a folder, following links: for the folders the user names.
bool IsDirectory(const std::string& path);
// Whether `path` leads to a regular file, following links.
bool LeadsToRegularFile(const std::string& path);
// Whether two paths lead to the same existing folder.
bool IsSameFolder(const std::string& a, const std::string& b);
// Which file `path` leads to, following links (its device and number), or nothing when nothing
// can be reached there: two paths lead to one file when their identities are equal.
struct FileIdentity {
    dev_t device = 0;
    ino_t number = 0;
    bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> IdentityOf(const std::string& path);
// The size of what `path` leads to, following links, or -1 when it cannot be looked at.
long long SizeAt(const std::string& path);
// The size of the open file `fd`; a failure throws FileError naming `path`.
long long SizeOfOpenFile(int fd, const std::string& path);

// ---- Descriptors ----------------------------------------------------------------------------

// Opens a file inside the data folder through systemCalls.open with O_NOFOLLOW, O_NONBLOCK (a
// FIFO never holds the program) and O_CLOEXEC added to `flags`, and refuses what is not a regular
// file. The non-blocking flag is taken off again, so reads and writes of the file behave as usual.
UniqueFd OpenFileInFolder(const std::string& path, int flags, mode_t mode = 0644);

// Opens a folder: inside the data folder without following a link (`follow` false), or a folder
// the user named (`follow` true).
UniqueFd OpenFolder(const std::string& path, bool follow);

// The names in an open folder, "." and ".." left out, in the order the system gives them.
std::vector<std::string> FolderEntries(int folderFd, const std::string& path);
// The names in a folder inside the data folder; a missing folder has none.
std::vector<std::string> FolderEntries(const std::string& path);

// ---- Reading and writing --------------------------------------------------------------------

// Hands every byte to `fd` through the table (pwrite at `offset`, or write at the file's position
// when `offset` is negative), going on after a short or an interrupted write. False with errno
// set when the file took only part of them; a write that takes nothing and gives no reason counts
// as a full disk (ENOSPC).
bool WriteAllBytes(int fd, const void* data, std::size_t length, off_t offset = -1);
inline bool WriteAllBytes(int fd, std::string_view bytes) { return WriteAllBytes(fd, bytes.data(), bytes.size()); }
// Reads `length` bytes at `offset` through the table, going on after a short or an interrupted
// read. False with errno set when the file failed, or ended before them (EIO).
bool ReadAllBytes(int fd, void* out, std::size_t length, off_t offset);
inline bool ReadAllBytes(int fd, std::string& out, off_t offset) { return ReadAllBytes(fd, out.data(), out.size(), offset); }

// Brings a folder's entries (new names, renames, removals) to the disk. A file system that
// cannot sync a folder (EINVAL) keeps its entries safe itself.
void SyncFolder(int folderFd, const std::string& path);
void SyncFolder(const std::string& path);
// Syncs the folder that holds `path` (the working folder for a bare name).
void SyncFolderOf(const std::string& path);
// The folder part of `path`: "." for a bare name, "/" for a name at the root.
std::string FolderOf(const std::string& path);

// ---- Whole files ----------------------------------------------------------------------------

// The bytes of a regular file; a missing one reads as "" with `exists` false (without `exists`,
// a missing file is a failure too).
std::string ReadWholeFile(const std::string& path, bool* exists = nullptr);
// The bytes of a regular file the user named outside the data folder (a bank statement),
// following links as the user's own paths may; something else than a regular file is refused,
// and a file larger than `largest` bytes fails with EFBIG before anything is read.
std::string ReadNamedFile(const std::string& path, long long largest);
// Creates `path` (which must not exist) holding `bytes`, synced; removed again on failure.
void CreateFileWith(const std::string& path, std::string_view bytes);
// Writes `bytes` to `path`.tmp, syncs it and renames it over `path`, then syncs the folder:
// readers see the old file or the new one, never a part, after any failure or crash.
// `beforeRename` runs once the new text waits whole as `path`.tmp, just before the rename (the
// change log's lines of a rewrite go there).
void ReplaceFileWith(const std::string& path, std::string_view bytes, const std::function<void()>& beforeRename = {});
// Copies the regular file `from` to the new file `to`, streamed, with its modification time,
// and syncs the copy; removed again on failure.
void CopyFileKeepingTime(const std::string& from, const std::string& to);
// Gives the file `from` a second name `to` (the same bytes, no copy), or copies it where the
// file system has no such names.
void LinkOrCopy(const std::string& from, const std::string& to);

// A file written as a stream and put in place whole: the bytes go to a new temporary file beside
// `path` (its name ends in ".tmp" and this process's number), and Commit syncs it and renames it
// over `path`, which keeps its permissions. Until then, and when Commit is never reached, `path`
// keeps what it held; the temporary file is removed by Abort or the destructor. As an output
// stream, the bytes are buffered and written as the buffer fills; a failure leaves the stream
// bad and is kept for Commit to throw.
class ReplacingFile : public std::streambuf {
public:
    explicit ReplacingFile(std::string path);
    ~ReplacingFile() override;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    void Write(std::string_view bytes);
    void Commit();
    void Abort() noexcept;
    const std::string& path() const { return path_; }

protected:
    int_type overflow(int_type c) override;
    // A block at least the buffer's size goes to the file directly, after what the buffer holds.
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    bool Flush() noexcept;
    std::string path_;
    std::string temp_;
    UniqueFd fd_;
    std::vector<char> buffer_;
    FileError failure_;
};

// The lines of a text file inside the data folder, read a buffer at a time so that memory stays
// small whatever the file holds. A line longer than `maxLine` bytes is handed over cut to that
// length, with `cut` set, and the rest of it is skipped. The file is opened as OpenFileInFolder
// opens it (no link, no FIFO, no device).
class LineReader {
public:
    LineReader(const std::string& path, std::size_t maxLine);
    // The next line without its line end; false at the end of the file.
    bool Next(std::string& line, bool& cut);

private:
    bool Fill();
    std::string path_;
    UniqueFd fd_;
    std::size_t maxLine_;
    std::vector<char> buffer_;
    std::size_t start_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
};

// ---- Names and folders ----------------------------------------------------------------------

void RenamePath(const std::string& from, const std::string& to);
// Makes a folder; with `mayExist`, a real folder already there is no failure (a link is).
void MakeFolder(const std::string& path, bool mayExist = false);
// Removes a file; a missing one is no failure.
void RemoveFile(const std::string& path);
// Removes a folder inside the data folder and the files in it (no deeper folders); a missing one
// is no failure. A link, or anything in it that is not a regular file, is refused before anything
// is removed; the files are removed under the folder's own handle.
void RemoveFolderWithFiles(const std::string& path);
// Removes a folder and everything under it, its own sub-folders too, never following a link (a
// link inside is removed as a name, its target left alone). Best effort: what cannot be removed
// stays.
void RemoveTreeQuietly(const std::string& path) noexcept;

}  // namespace tallybook
