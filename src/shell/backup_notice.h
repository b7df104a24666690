#pragma once
// The one line that tells the user the run's backup could not be made, shown once on row 24 of
// the next menu (the program's main menu, set-up's menu); the books go on without it.

#include "shell/program.h"

namespace tallybook {

inline constexpr int kBackupNoticeRow = 24;

// Writes the notice, if there is one, on its row and leaves the cursor where it was.
void ShowBackupProblem(Program& p);

}  // namespace tallybook
