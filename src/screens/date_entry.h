#pragma once
#include "shell/program.h"

namespace tallybook {

// Takes today's date from the system clock, or the date --date proposed, shows it and asks
// whether it is correct; on "n" the month, day and year are typed (1-12, 1-31, 1900-2100) and
// the question is asked again, until the answer is "y". Sets todayDay, todayMonth and todayYear.
void AskTodayDate(Program& p);

}  // namespace tallybook
