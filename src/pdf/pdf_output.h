#pragma once
// Where a PDF print job goes: a new file of its own in the printouts folder
// (DATA/printouts/YYYYMMDD-HHMMSS-KIND.pdf, never over an older one), or whole to a print command.
// The document is written into a temporary file of the printouts folder first and handed on only
// when it is whole, so a job that fails part-way leaves no half file and sends nothing.

#include <ctime>
#include <string>

#include "platform/unique_fd.h"

namespace tallybook {

struct PdfDestination {
    std::string folder;        // the printouts folder, made when first needed
    std::string command;       // a print command that takes the whole document on its input; empty: none
    std::string messages;      // where the command's own output and errors go (appended to)
};

// A job's document being written: its temporary file, removed unless it was placed.
struct PdfJobFile {
    std::string tempPath;
    UniqueFd fd;
    PdfJobFile() = default;
    PdfJobFile(PdfJobFile&&) noexcept = default;
    PdfJobFile& operator=(PdfJobFile&&) noexcept;
    PdfJobFile(const PdfJobFile&) = delete;
    PdfJobFile& operator=(const PdfJobFile&) = delete;
    ~PdfJobFile();
};

// A temporary file for a job's document in the destination's folder. Throws a ProgramError with
// the disk's error when the folder cannot be made or the file not created.
PdfJobFile CreatePdfJobFile(const PdfDestination& to);

// Hands the finished document on: synced and given its name (the file's name, "YYYYMMDD-HHMMSS-
// KIND.pdf" from `when` in local time, with "-2", "-3" ... before ".pdf" when that name is taken),
// or given whole to the print command and removed. Returns where it went, for the screen: the
// file's path, or "|" and the command.
std::string DeliverPdfJobFile(PdfJobFile& file, const PdfDestination& to, const std::string& kind, std::time_t when);

}  // namespace tallybook
