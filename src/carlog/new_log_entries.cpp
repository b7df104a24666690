/*
 * Takes new car-log entries in a loop. Each pass clears the screen, shows the log's last record,
 * asks for a text and a mileage, and writes them as record carLogCount + 1. An empty text, a text
 * starting with a blank or a mileage of 0 ends the loop, and that entry is not written.
 */
#include "carlog/new_log_entries.h"

#include "carlog/car_log_file.h"
#include "input/input.h"
#include "formats/number_format.h"

namespace tallybook {

namespace {

void ShowLastLogEntry(Program& p, CarLogRecord& last) {
    // A log with no records shows no last entry, and `last` keeps whatever it held before.
    if (p.carLog.carLogCount <= 0) return;
    At(p, ErrorLocation::ShowLastLogEntry);
    ReadCarLogRecord(p, p.carLog.carLogCount, last);
    Screen& s = p.platform.screen;
    Write(s, " Last Entry: ");
    Write(s, last.description);
    WriteLine(s, PlainNumber(last.mileage));
    LineEnd(s);
}

}  // namespace

void NewLogEntries(Program& p) {
    Screen& s = p.platform.screen;
    CarLogRecord last;
    for (;;) {
        ClearScreen(s);
        ShowLastLogEntry(p, last);
        // The record number is worked out again from carLogCount on every pass, after the previous
        // entry was written.
        const long n = p.carLog.carLogCount + 1;

        WriteLine(s, "Enter Destination, Persons Seen, Business Discussed, Day or Date");
        WriteLine(s, "                  Just Press Return to Exit");
        const std::string text = TextField(p.platform, kLogTextWidth);
        if (text.empty() || text[0] == ' ') return;

        LineEnd(s);
        WriteLine(s, "Enter Approximate Mileage.    Enter 0 to Exit.");
        LineEnd(s);
        // Miles are single-precision numbers; ten cells cannot hold one too large for a single.
        const float mileage = static_cast<float>(NumericField(p.platform, 10));
        // The text already typed for this entry is dropped.
        if (mileage == 0) return;

        At(p, ErrorLocation::StoreLogEntry);
        WriteCarLogRecord(p, n, text, mileage);
    }
}

}  // namespace tallybook
