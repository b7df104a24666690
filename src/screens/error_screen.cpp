#include "screens/error_screen.h"

#include "shell/print_job.h"

#include <string>

#include "formats/number_format.h"

namespace tallybook {

void FillErrorNames(Tables& t) {
    struct NamedCode {
        int code;
        const char* name;
    };
    static constexpr NamedCode kNames[] = {
        {1, "NEXT WITHOUT FOR "},
        {2, "SYNTAX ERROR "},
        {3, "RETURN WITHOUT GOSUB"},
        {4, "OUT OF DATA "},
        {5, "ILLEGAL FUNCTION CALL "},
        {6, "OVERFLOW"},
        {7, "OUT OF MEMORY "},
        {8, "UNDEFINED LINE NUMBER"},
        {9, "SUBSCRIPT OUT OF RANGE"},
        {10, "DUPLICATE DEFINITION "},
        {11, "DIVISION BY ZERO"},
        {12, "ILLEGAL DIRECT "},
        {13, "TYPE MISMATCH "},
        {14, "OUT OF STRING SPACE "},
        {15, "STRING TOO LONG "},
        {16, "STRING FORMULA TOO COMPLEX"},
        {17, "CAN'T CONTINUE "},
        {18, "UNDEFINED USER FUNCTION "},
        {19, "NO RESUME"},
        {20, "RESUME WITHOUT ERROR "},
        {22, "MISSING OPERAND "},
        {23, "LINE BUFFER OVERFLOW"},
        {24, "DEVICE TIME OUT "},
        {25, "DEVICE FAULT "},
        {26, "FOR WITHOUT NEXT "},
        {27, "OUT OF PAPER "},
        {29, "WHILE WITHOUT WEND"},
        {30, "WEND WITHOUT WHILE "},
        {50, "FIELD OVERFLOW"},
        {51, "INTERNAL ERROR "},
        {52, "BAD FILE NUMBER"},
        {53, "FILE NOT FOUND "},
        {54, "BAD FILE MODE "},
        {55, "FILE ALREADY OPEN "},
        {57, "DEVICE I/O ERROR "},
        {58, "FILE ALREADY EXISTS"},
        {61, "DISK FULL "},
        {62, "INPUT PAST END "},
        {63, "BAD RECORD NUMBER "},
        {64, "BAD FILE NAME "},
        {66, "DIRECT STATEMENT IN FILE "},
        {67, "TOO MANY FILES "},
        {68, "DEVICE UNAVAILABLE "},
        {69, "OVERFLOW "},
        {70, "DISK WRITE PROTECTED "},
        {71, "DISK NOT READY "},
        {72, "DISK MEDIA ERROR "},
        {73, "ADVANCED FEATURE "},
        {74, "RENAME ACROSS DISKS"},
        {75, "PATH/FILE ACCESS ERROR "},
        {76, "PATH NOT FOUND "},
    };
    t.errorNames.fill(std::string());
    for (const NamedCode& n : kNames) t.errorNames[n.code] = n.name;
}

void ErrorScreen(Program& p, const ProgramError& error) {
    Screen& s = p.platform.screen;
    const auto& names = p.tables.errorNames;
    const int location = static_cast<int>(p.errorLocation);
    const bool named = error.code >= 0 && error.code < static_cast<int>(names.size());

    // The report starts on a row of its own: a failure can come to light while an input field
    // waits (printer output is handed on at each key wait) or while a screen is being redrawn
    // part-way along a row. Each row of the report is blanked first, so that what the screen
    // held there cannot run on after its words ("ON LINE 340 t").
    if (Column(s) != 1) LineEnd(s);
    HideCursor(s);
    ClearRows(s, s.row, s.row);
    WriteLine(s, "********  ERROR  ***********");
    ClearRows(s, s.row, s.row);
    if (named) Write(s, names[error.code]);
    Write(s, " ");
    Write(s, PlainNumber(error.code));
    Write(s, " ON LINE ");
    Write(s, PlainNumber(location));
    LineEnd(s);

    CloseAllFiles(p.platform);
    // A PDF job cut short by the failure leaves nothing behind: no half document is handed on.
    AbandonPrintJob(p);
    // Printer output that failed is lost with the screen that made it. Kept, it would fail again
    // at every key wait, and the report would follow the report without a key being read.
    p.platform.printer.pending.clear();
    // A print command failing as the files are closed here fails for the cause just reported.
    p.platform.printer.closeFailed = false;

    // A print command that failed says why in its own words, as it wrote them to PRINTER.LOG
    // ("lp: not found"); read once it has ended, as closing the files waits for it.
    Printer& printer = p.platform.printer;
    const std::string reason = PrintCommandReason(printer);
    printer.commandFailed = false;
    if (!reason.empty()) {
        ClearRows(s, s.row, s.row);
        WriteLine(s, " " + reason);
    }

    // A record that reached its file although the failure came after it (its change log line
    // could not be settled): said, so that the entry is not made a second time.
    if (const std::string stored = TakeStoredNotice(p.platform.safekeeping); !stored.empty()) {
        ClearRows(s, s.row, s.row);
        WriteLine(s, stored);
    }

    ClearRows(s, s.row, s.row);
    WriteLine(s, " PRESS ANY KEY TO CONTINUE");
    WaitKey(p.platform);  // type-ahead is not flushed: a waiting key continues at once
}

}  // namespace tallybook
