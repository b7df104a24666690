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

}  // namespace tallybook
