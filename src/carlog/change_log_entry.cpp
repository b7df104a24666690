#include "carlog/change_log_entry.h"

#include <cmath>

#include "carlog/car_log_file.h"
#include "input/ask.h"

namespace tallybook {

void ChangeLogEntry(Program& p) {
    Screen& s = p.platform.screen;
    WriteLine(s, " Enter the record number you want to change. ");
    // An eight-cell field takes whole numbers only.
    const long n = std::lround(AskNumberInRange(p.platform, 8, 0, static_cast<double>(p.carLog.carLogCount)));
    if (n == 0) return;

    At(p, ErrorLocation::ChangeReadLogRecord);
    CarLogRecord record;
    ReadCarLogRecord(p, n, record);
    WriteLine(s, " Enter Destination, Persons Seen, Business Discussed, Day or Date");
    const std::string text = TextField(p.platform, kLogTextWidth, record.description);
    WriteLine(s, " Enter Mileage");
    const double mileage = NumericField(p.platform, 10);

    // Stored as entered, an empty text and a mileage of 0 included.
    At(p, ErrorLocation::WriteLogChange);
    WriteCarLogRecord(p, n, text, mileage);
}

}  // namespace tallybook
