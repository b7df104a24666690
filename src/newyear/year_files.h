#pragma once
// Whole files and folders for the new-year close and the opening balances: written, copied,
// linked, renamed and removed through the platform's table of system calls, so that the tests
// can make any step fail or end the process there. Every write reaches the disk (file and
// folder synced) before the function returns.

#include <string>
#include <string_view>

namespace tallybook {

// A step on a file or folder that the system refused: which path, and errno.
struct YearFileError {
    std::string path;
    int error = 0;
};

// One line for the user: "PATH: the system's words".
std::string Describe(const YearFileError& e);

bool PathExists(const std::string& path);
bool IsRegularFile(const std::string& path);
// The bytes of a file; a missing file reads as "" with `exists` false.
std::string ReadWholeFile(const std::string& path, bool* exists = nullptr);

// Creates `path` (which must not exist) holding `bytes`, synced; removed again on failure.
void CreateFileWith(const std::string& path, std::string_view bytes);
// Writes `bytes` to `path`.tmp, syncs it and renames it over `path`: readers see the old file
// or the new one, never a part. The folder is synced after.
void ReplaceFileWith(const std::string& path, std::string_view bytes);
// Gives the file `from` a second name `to` (the same bytes, no copy), or copies it where the
// file system has no such names.
void LinkOrCopy(const std::string& from, const std::string& to);
void RenamePath(const std::string& from, const std::string& to);
void MakeFolder(const std::string& path);
// Removes a file; a missing one is no failure.
void RemoveFile(const std::string& path);
// Removes a folder and the files in it (no deeper folders); a missing one is no failure.
void RemoveFolderWithFiles(const std::string& path);
// Brings a folder's entries (new names, renames, removals) to the disk.
void SyncFolder(const std::string& path);

}  // namespace tallybook
