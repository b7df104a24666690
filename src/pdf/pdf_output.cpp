/*
 * Places a finished PDF print job. CreatePdfJobFile opens a new temporary file in the printouts
 * folder, and the document is written through its descriptor. DeliverPdfJobFile then either feeds
 * that file from its start to the print command, or syncs it and links it under a name made from
 * the time stamp. PdfJobFile holds the temporary name; until delivery clears it, the destructor
 * and move assignment unlink the file, so an abandoned job leaves nothing behind.
 */
#include "pdf/pdf_output.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/child_process.h"
#include "platform/file_toolkit.h"
#include "platform/program_error.h"
#include "platform/system_calls.h"

namespace tallybook {

PdfJobFile& PdfJobFile::operator=(PdfJobFile&& other) noexcept {
    if (this != &other) {
        // This object's own file is closed and removed before it takes the other's. Clearing
        // other.tempPath keeps the moved-from object from unlinking the file it handed over.
        fd.reset();
        if (!tempPath.empty()) systemCalls.unlink(tempPath.c_str());
        tempPath = std::move(other.tempPath);
        other.tempPath.clear();
        fd = std::move(other.fd);
    }
    return *this;
}

PdfJobFile::~PdfJobFile() {
    fd.reset();
    if (!tempPath.empty()) systemCalls.unlink(tempPath.c_str());
}

namespace {

std::string Stamp(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

// Runs the print command with the document as its standard input and waits for it; true when
// it ended with success.
bool RunPrintCommand(const PdfDestination& to, int documentFd) {
    UniqueFd messages;
    if (!to.messages.empty()) {
        messages = UniqueFd(systemCalls.open(to.messages.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644));
    }
    if (!messages.valid()) messages = UniqueFd(systemCalls.open("/dev/null", O_WRONLY | O_CLOEXEC, 0));
    // The writer left the offset at the document's end, and the shell command inherits this
    // descriptor, so without the rewind it would read nothing.
    if (!messages.valid() || systemCalls.lseek(documentFd, 0, SEEK_SET) != 0) return false;
    ChildProcess child = StartShellCommand(to.command, documentFd, messages.get());
    return child.Wait() == 0;
}

}  // namespace

PdfJobFile CreatePdfJobFile(const PdfDestination& to) {
    static unsigned serial = 0;
    try {
        // The printouts folder must be a real folder: a link in its place is refused, so a data
        // folder received from someone else cannot send printouts elsewhere.
        MakeFolder(to.folder, true);
        PdfJobFile file;
        for (int attempt = 0;; ++attempt) {
            // The name is unique per process and call. With O_EXCL, a leftover file of an earlier
            // process with the same pid gives EEXIST and the next serial is tried, up to 102 tries
            // in all.
            const std::string name = ".printing-" + std::to_string(::getpid()) + "-" + std::to_string(++serial) + ".tmp";
            const std::string path = (std::filesystem::path(to.folder) / name).string();
            try {
                file.fd = OpenFileInFolder(path, O_RDWR | O_CREAT | O_EXCL);
                file.tempPath = path;
                return file;
            } catch (const FileError& e) {
                if (e.error != EEXIST || attempt > 100) throw;
            }
        }
    } catch (const FileError& e) {
        throw ProgramErrorOf(e);
    }
}

std::string DeliverPdfJobFile(PdfJobFile& file, const PdfDestination& to, const std::string& kind, std::time_t when) {
    if (!to.command.empty()) {
        if (!RunPrintCommand(to, file.fd.get())) throw ProgramError{errc::DeviceIoError};
        return "|" + to.command;
    }
    // The data is synced before the name appears, so a named printout is never left without its
    // contents.
    if (systemCalls.fdatasync(file.fd.get()) != 0) throw ProgramError{DiskErrorCode(errno)};
    const std::string stem = (std::filesystem::path(to.folder) / (Stamp(when) + "-" + kind)).string();
    // link() never replaces a name that exists: an older printout of the same second keeps its own.
    for (int n = 1;; ++n) {
        // For example, n = 1 gives stem.pdf and n = 2 gives stem-2.pdf.
        const std::string name = n == 1 ? stem + ".pdf" : stem + "-" + std::to_string(n) + ".pdf";
        if (systemCalls.link(file.tempPath.c_str(), name.c_str()) == 0) {
            // The document keeps its new name, and clearing tempPath stops the destructor from
            // unlinking anything.
            systemCalls.unlink(file.tempPath.c_str());
            file.tempPath.clear();
            try {
                SyncFolderOf(name);
            } catch (const FileError& e) {
                throw ProgramErrorOf(e);
            }
            return name;
        }
        // Any error other than a taken name, or 999 taken names, ends the job.
        if (errno != EEXIST || n >= 1000) throw ProgramError{DiskErrorCode(errno)};
    }
}

}  // namespace tallybook
