#pragma once
// Today's date from the system clock, or a fixed date in tests.

#include "platform/values.h"

namespace tallybook {

struct Clock {
    bool fixed = false;
    CalendarDate fixedDate;
};

CalendarDate SystemDate(const Clock& c);

}  // namespace tallybook
