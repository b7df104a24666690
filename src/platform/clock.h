#pragma once
// Today's date from the system clock, or a fixed date in tests.

#include "platform/values.h"

namespace tallybook {

struct Clock {
    bool fixed = false;
    CalendarDate fixedDate;
};

CalendarDate SystemDate(const Clock& c);

// Whether month and day make a date of the year (29 February only in leap years).
bool IsDateOfYear(int year, int month, int day);

}  // namespace tallybook
