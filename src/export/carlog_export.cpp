#include "export/carlog_export.h"

#include <string>

#include "carlog/car_log_file.h"
#include "carlog/scan_car_log.h"
#include "export/export_books.h"
#include "formats/number_format.h"

namespace tallybook {

namespace {

// A plain number as the screen shows it, without the blanks around it: " 12.5 " is "12.5".
std::string Trimmed(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace

void OpenCarLogForExport(Program& p) {
    At(p, ErrorLocation::ExportOpenRegister);
    RecordFile& file = p.platform.files.carlog;
    CloseRecordFile(file);
    p.carLog.carLogCount = 0;
    const std::string path = ResolveFileName(p.platform.drives, kCarLogTable.fileName);
    if (FileIsMissing(path)) return;
    file = OpenRecordFileReadOnly(path, kCarLogTable);
    p.carLog.carLogCount = static_cast<long>(RecordsInUse(file));
}

void WriteCarLogCsv(Program& p, const CsvStyle& style, std::ostream& out) {
    out << kCarLogCsvHeader << kCsvRowEnd;
    CarLogRecord record;
    double total = 0;
    std::string row;
    for (long n = 1; n <= p.carLog.carLogCount; ++n) {
        At(p, ErrorLocation::ExportReadRegister);
        p.reg.currentRecordNumber = n;
        ReadCarLogRecord(p, n, record);
        // The scan adds up the miles as it shows them, so the total is the sum of the figures
        // listed; the running total is that sum as the scan shows it.
        const std::string miles = PlainNumber(record.mileage);
        total += ShownValue(miles);
        row.clear();
        PutWholeNumberCell(row, n);
        PutTextCell(row, ExportText(record.description), style);
        PutPlainCell(row, Trimmed(miles));
        PutPlainCell(row, Trimmed(FormatPlainNumber(total, Precision::Double)));
        EndRow(row);
        out << row;
    }
}

}  // namespace tallybook
