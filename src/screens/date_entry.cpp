#include "screens/date_entry.h"

#include "input/ask.h"
#include "formats/number_format.h"

namespace tallybook {

namespace {

// " 5 Jan 1987 ": the day and the year as plain numbers around the month's name.
void ShowDateLine(Program& p) {
    Screen& s = p.platform.screen;
    const TodayDate& d = p.today;
    Write(s, PlainNumber(d.todayDay));
    Write(s, MonthName(p.tables, d.todayMonth));
    Write(s, PlainNumber(d.todayYear));
    LineEnd(s);
}

// A whole number from a numeric field of `width`, drawn again on the next line until it is in
// low..high.
int AskWholeNumber(Platform& p, int width, int low, int high) {
    return static_cast<int>(AskNumberInRange(p, width, low, high));
}

}  // namespace

void AskTodayDate(Program& p) {
    Screen& s = p.platform.screen;
    ClearScreen(s);
    const CalendarDate system = p.proposedDate ? *p.proposedDate : SystemDate(p.platform.clock);
    p.today.todayMonth = system.month;
    p.today.todayDay = system.day;
    p.today.todayYear = system.year;
    ShowDateLine(p);
    LineEnd(s);  // the first showing has two empty lines above the question
    for (;;) {
        LineEnd(s);
        WriteLine(s, " Is the Date Correct?  Y/N");
        if (YesNoPrompt(p.platform) == kYes) return;

        WriteLine(s, "Enter the month ");
        WriteLine(s, "1-January  2-February  3-March       4-April    5-May       6-June");
        WriteLine(s, "7-July     8-August    9-September  10-October 11-November 12-December");
        LineEnd(s);
        p.today.todayMonth = AskWholeNumber(p.platform, 2, 1, 12);
        WriteLine(s, "Enter Today's Date");
        // The day is not checked against the month: 31 is taken for any month.
        p.today.todayDay = AskWholeNumber(p.platform, 2, 1, 31);
        WriteLine(s, "Enter Today's Year ");
        p.today.todayYear = AskWholeNumber(p.platform, 8, 1900, 2100);

        ClearScreen(s);
        ShowDateLine(p);
    }
}

}  // namespace tallybook
