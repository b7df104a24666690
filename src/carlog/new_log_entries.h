#pragma once
#include "shell/program.h"

namespace tallybook {

// Takes new car-log entries one after another, each stored as the next record before the next
// one is asked for, until an empty text, a text starting with a blank or a mileage of 0.
void NewLogEntries(Program& p);

}  // namespace tallybook
