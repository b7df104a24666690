#include "shell/backup_notice.h"

#include <algorithm>

namespace tallybook {

void ShowBackupProblem(Program& p) {
    // Written straight into the row's cells: a full row written as text would scroll the screen.
    const std::string line = TakeBackupProblem(p.platform.safekeeping, kScreenColumns);
    if (line.empty()) return;
    auto& cells = RowCells(p.platform.screen, kBackupNoticeRow);
    cells.fill(' ');
    std::copy(line.begin(), line.end(), cells.begin());
}

}  // namespace tallybook
