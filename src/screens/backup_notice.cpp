/*
 * Writes one notice straight into the cells of the backup row: either the run's backup problem,
 * taken so that it shows only once, or, for a read-only data folder, one of two read-only notices.
 */
#include "screens/backup_notice.h"

#include <algorithm>

#include "platform/file_toolkit.h"

namespace tallybook {

void ShowBackupProblem(Program& p) {
    // Written straight into the row's cells: a full row written as text would scroll the screen.
    const std::string line = TakeBackupProblem(p.platform.safekeeping, kScreenColumns);
    if (line.empty()) return;
    auto& cells = RowCells(p.platform.screen, kBackupNoticeRow);
    cells.fill(' ');
    std::copy(line.begin(), line.end(), cells.begin());
}

void ShowReadOnlyNotice(Program& p) {
    if (!p.dataFolderReadOnly) return;
    const Printer& printer = p.platform.printer;
    // A spool file in drive A's folder selects the notice that tells how to print instead.
    const bool spoolInFolder =
        printer.sink == PrinterSink::SpoolFile && IsSameFolder(FolderOf(printer.target), p.platform.drives.a);
    const std::string_view line = spoolInFolder ? kReadOnlyNoticeNoPrinter : kReadOnlyNotice;
    auto& cells = RowCells(p.platform.screen, kBackupNoticeRow);
    cells.fill(' ');
    std::copy(line.begin(), line.end(), cells.begin());
}

}  // namespace tallybook
