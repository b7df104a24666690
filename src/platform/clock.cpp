/*
 * Gives today's date and checks calendar dates using the Gregorian leap rule.
 */
#include "platform/clock.h"

#include <ctime>

namespace tallybook {

CalendarDate SystemDate(const Clock& c) {
    if (c.fixed) return c.fixedDate;
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return CalendarDate{local.tm_mon + 1, local.tm_mday, local.tm_year + 1900};
}

int DaysInMonth(int year, int month) {
    static constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2024 and 2000 are leap years, 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month must be 1-12; IsDateOfYear checks this before calling.
    return kDaysInMonth[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool IsDateOfYear(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1) return false;
    return day <= DaysInMonth(year, month);
}

}  // namespace tallybook
