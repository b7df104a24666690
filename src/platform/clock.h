#pragma once
// Today's date from the system clock, or a fixed date in tests.

namespace tallybook {

struct CalendarDate {
    int month = 1;
    int day = 1;
    int year = 2000;
};

struct Clock {
    bool fixed = false;
    CalendarDate fixedDate;
};

CalendarDate SystemDate(const Clock& c);

}  // namespace tallybook
