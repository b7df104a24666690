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

void OpenCarLogForExport(ExportBooks& p) {
    p.reading = "cannot open the car log CARLOG in " + p.drives.a;
    RecordFile& file = p.file;
    CloseRecordFile(file);
    p.recordCount = 0;
    const std::string path = ResolveFileName(p.drives, kCarLogTable.fileName);
    if (FileIsMissing(path)) return;
    file = OpenRecordFileReadOnly(path, kCarLogTable);
    p.recordCount = static_cast<long>(RecordsInUse(file));
}

void WriteCarLogCsv(ExportBooks& p, const CsvStyle& style, std::ostream& out) {
    out << kCarLogCsvHeader << kCsvRowEnd;
    CarLogRecord record;
    double total = 0;
    std::string row;
    for (long n = 1; n <= p.recordCount; ++n) {
        p.reading = "cannot read record " + std::to_string(n) + " of the car log";
        ReadCarLogRecord(p.file, n, record);
        // The scan adds up the miles as it shows them, so the total is the sum of the figures
        // listed; the running total is that sum as the scan shows it.
        const std::string miles = PlainNumber(record.mileage);
        total += ShownValue(miles);
        row.clear();
        PutWholeNumberCell(row, n);
        PutTextCell(row, ExportText(record.description), style);
        PutPlainCell(row, Trimmed(miles));
        PutPlainCell(row, Trimmed(FormatPlainNumber(total, Precision::Single)));
        EndRow(row);
        out << row;
    }
}

}  // namespace tallybook
