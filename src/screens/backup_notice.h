#pragma once
// The one line that tells the user the run's backup could not be made, shown once on row 24 of
// the next menu (the program's main menu, set-up's menu); the books go on without it. The main
// menu of a read-only data folder says so on the same row.

#include <string_view>

#include "shell/program.h"

namespace tallybook {

inline constexpr int kBackupNoticeRow = 24;

// Writes the notice, if there is one, on its row and leaves the cursor where it was.
void ShowBackupProblem(Program& p);

// On the same row, for a data folder opened read-only: that nothing can be stored, and how to
// print when the printer's spool file would have to be written in that folder.
inline constexpr std::string_view kReadOnlyNotice =
    "Read-only folder: the books can be viewed and printed, but nothing stored.";
inline constexpr std::string_view kReadOnlyNoticeNoPrinter =
    "Read-only folder: nothing can be stored. To print, start with --printer FILE.";
void ShowReadOnlyNotice(Program& p);

}  // namespace tallybook
