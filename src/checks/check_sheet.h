#pragma once
// Checks on laser stock: the layout in use (DATA/layouts/check.layout) and, for sheets of three,
// the place the next check takes (DATA/layouts/check-place), kept across runs.

#include <string>

#include "pdf/check_pdf.h"

namespace tallybook {

// The check layout of the data folder: its file's style and settings over the style's defaults,
// the shipped top layout when there is no file. Returns "" or what is wrong with the file.
std::string LoadCheckLayout(const std::string& dataDir, CheckLayout& layout);

// The place (0-2) on a sheet of three that the next check takes: 0 unless a check was printed
// before it on the same sheet.
int NextCheckPlace(const std::string& dataDir);
// Keeps the place the next check takes.
void KeepNextCheckPlace(const std::string& dataDir, int place);

// Writes the shipped layouts into DATA/layouts (the check layout in use, the four check layouts,
// the 1099-NEC Copy A layout), each only where there is none yet: a user's changes stay.
void InstallShippedLayouts(const std::string& dataDir);

// The path of a file of the data folder's layouts folder.
std::string LayoutPath(const std::string& dataDir, const std::string& name);

}  // namespace tallybook
