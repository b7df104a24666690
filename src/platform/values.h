#pragma once
// The plain value types every layer shares. This header includes nothing of the program's own.

namespace tallybook {

// A dollar amount: a double, as the record files (MBF doubles) and the running balances hold it;
// each printed format rounds it as documented there.
using Money = double;

// A date of the calendar, as the system clock gives it.
struct CalendarDate {
    int month = 1;
    int day = 1;
    int year = 2000;
};

// Today's date as the user confirmed it at start-up.
struct TodayDate {
    int todayDay = 1;
    int todayMonth = 1;
    int todayYear = 2000;
};

}  // namespace tallybook
