#pragma once
// Today's date from the system clock, or a fixed date in tests.

#include "platform/values.h"

namespace tallybook {

struct Clock {
    bool fixed = false;
    CalendarDate fixedDate;
};

CalendarDate SystemDate(const Clock& c);

// The days of a month (1-12) of the year: February has 29 in leap years.
int DaysInMonth(int year, int month);
// Whether month and day make a date of the year (29 February only in leap years).
bool IsDateOfYear(int year, int month, int day);

}  // namespace tallybook
