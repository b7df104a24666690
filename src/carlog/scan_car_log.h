#pragma once
#include <string_view>

#include "shell/program.h"

namespace tallybook {

// Lists the car log from a chosen record on the screen and, if asked, on paper, with the total
// of the miles listed; from its end or a pause it goes on, or changes one record.
void ScanCarLog(Program& p);

// The number a plain number's text shows: " 123.45 " gives 123.45, "-3 " gives -3 and
// " 1.234568E+07 " gives 12345680. The scan totals the miles at these values, so that its total
// is the sum of the figures listed and not of their binary singles.
double ShownValue(std::string_view plainNumber);

}  // namespace tallybook
