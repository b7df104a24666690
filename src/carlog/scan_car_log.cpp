#include "carlog/scan_car_log.h"

#include <charconv>
#include <cmath>
#include <string>

#include "carlog/car_log_file.h"
#include "carlog/edit_log_entry.h"
#include "input/ask.h"
#include "formats/number_format.h"
#include "formats/print_moves.h"
#include "shell/print_job.h"

namespace tallybook {

namespace {

constexpr std::string_view kHeading =
    "Record                Description                                    Mileage";
constexpr int kMileageColumn = 70;

// Everything one scan keeps, through its continuations, until the user leaves it.
struct CarLogScan {
    long r = 1;                 // the next record to list
    double totalMileage = 0;
    bool paperOutput = false;
    CarLogRecord record;        // the record being listed; its text buffer is reused
};

enum class ScanAnswer { Return = 0, ContinueScanning, SingleRecord };

// One listing line: the record number, the 60 characters of text and, from column 70, the miles.
template <class Channel>
void WriteLogLine(Channel& ch, std::string_view number, std::string_view description,
                  std::string_view miles) {
    Write(ch, number);
    Write(ch, description);
    MoveToColumn(ch, kMileageColumn);
    Write(ch, miles);
    LineEnd(ch);
}

// Lists from record r until the end of the log (r is then carLogCount + 1) or a key found
// waiting after a line (r is the record after it). The key only pauses; it answers nothing.
// Nothing here waits for the terminal: the screen is the in-memory model, the printer is
// buffered and the keyboard is only polled.
void ListLogRecords(Program& p, CarLogScan& scan) {
    Screen& s = p.platform.screen;
    for (;;) {
        At(p, ErrorLocation::ScanReadLogRecord);
        ReadCarLogRecord(p, scan.r, scan.record);
        const std::string number = PlainNumber(static_cast<double>(scan.r));
        const std::string miles = PlainNumber(scan.record.mileage);
        if (scan.r == 1) scan.totalMileage = 0;
        scan.totalMileage += ShownValue(miles);

        WriteLogLine(s, number, scan.record.description, miles);
        if (scan.paperOutput) {
            At(p, ErrorLocation::ScanPrintLogListing);
            WriteLogLine(p.platform.printer, number, scan.record.description, miles);
        }

        ++scan.r;
        if (scan.r > p.carLog.carLogCount) {
            WriteLine(s, " END OF LOG ");
            return;
        }
        Key key;
        if (PollKey(p.platform, key)) return;
    }
}

// An empty log has no record to start at: the start question could never be answered, so the
// user is told and any key goes back to the car-log menu.
void ReportEmptyLog(Program& p) {
    Screen& s = p.platform.screen;
    WriteLine(s, " The log has no entries yet.");
    WriteLine(s, " Press any key to return to the car log menu ");
    // A key typed before this was shown must not hide it unread.
    FlushKeys(p.platform);
    WaitKey(p.platform);
}

}  // namespace

double ShownValue(std::string_view plainNumber) {
    std::size_t first = plainNumber.find_first_not_of(' ');
    std::size_t last = plainNumber.find_last_not_of(' ');
    if (first == std::string_view::npos) return 0;
    double value = 0;
    std::from_chars(plainNumber.data() + first, plainNumber.data() + last + 1, value);
    return value;
}

void ScanCarLog(Program& p) {
    Screen& s = p.platform.screen;
    const long count = p.carLog.carLogCount;
    CarLogScan scan;
    ClearScreen(s);
    WriteLine(s, " Maximum Record Number " + PlainNumber(static_cast<double>(count)));
    LineEnd(s);
    if (count < 1) {
        ReportEmptyLog(p);
        return;
    }
    WriteLine(s, " Enter the record number you want to start scanning at ");
    // The field takes a point; a record number with a fraction is rounded to the nearest record.
    scan.r = std::lround(AskNumberInRange(p.platform, 10, 1, static_cast<double>(count)));

    WriteLine(s, " Do you want the Log print on paper also Y-paper N-screen only");
    scan.paperOutput = YesNoPrompt(p.platform) == kYes;
    WriteLine(s, kHeading);
    if (scan.paperOutput) {
        At(p, ErrorLocation::ScanPrintLogListing);
        BeginPrintJob(p, "car-log", "Car Log");
        WriteLine(p.platform.printer, kHeading);
    }
    const long firstListed = scan.r;

    for (;;) {
        ListLogRecords(p, scan);
        SetPrintJobPeriod(p, "Records " + std::to_string(firstListed) + " to " + std::to_string(scan.r - 1) +
                                 " of " + std::to_string(count));
        // The miles are single-precision figures, and so is their sum: shown as one, 36.8 + 3.6 +
        // 33.25 + 9.9 reads 83.55, not the double's 83.55000000000001.
        const std::string totalLine = " Total Mileage " + FormatPlainNumber(scan.totalMileage, Precision::Single);
        WriteLine(s, totalLine);
        WriteLine(s, " A - continue scanning  B - single record  0 - return");
        // After the end, going on lists the log again from its first record, with the total
        // starting over there.
        if (scan.r > count) scan.r = 1;
        const ScanAnswer answer = AskMenu(p.platform, ScanAnswer::SingleRecord);
        if (answer != ScanAnswer::ContinueScanning) {
            // The listing on paper ends with the scan and with the total the screen shows last, so
            // that the copy on paper carries its sum (a PDF is made now, the total on its last page).
            At(p, ErrorLocation::ScanPrintLogListing);
            if (scan.paperOutput) WriteLine(p.platform.printer, totalLine);
            EndPrintJob(p);
        }
        switch (answer) {
            case ScanAnswer::Return: return;
            case ScanAnswer::ContinueScanning: break;
            case ScanAnswer::SingleRecord: EditLogEntry(p); return;
        }
    }
}

}  // namespace tallybook
