#include "carlog/edit_log_entry.h"

#include <cmath>
#include <optional>
#include <string>

#include "carlog/car_log_file.h"
#include "input/ask.h"
#include "formats/number_format.h"

namespace tallybook {

namespace {

// A plain number without the sign position's blank and the trailing blank: " 7.5 " gives "7.5".
std::string TrimmedNumber(std::string_view plain) {
    while (!plain.empty() && plain.front() == ' ') plain.remove_prefix(1);
    while (!plain.empty() && plain.back() == ' ') plain.remove_suffix(1);
    return std::string(plain);
}

}  // namespace

void EditLogEntry(Program& p) {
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
    // Enter alone keeps the stored mileage, shown on the question's line; a typed number, 0
    // included, replaces it.
    const std::string stored = PlainNumber(record.mileage);
    Write(s, " Enter Mileage    Just Press Return to Keep");
    WriteLine(s, stored);
    const std::optional<double> typed = NumericFieldOrEmpty(p.platform, 10, TrimmedNumber(stored));
    const double mileage = typed ? *typed : record.mileage;

    // Stored as entered, an empty text and a mileage of 0 included.
    At(p, ErrorLocation::WriteLogChange);
    WriteCarLogRecord(p, n, text, mileage);
}

}  // namespace tallybook
