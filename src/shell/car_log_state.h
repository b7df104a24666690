#pragma once
// A car-log entry and the car log's state.

#include <string>

namespace tallybook {

// One trip: where to, whom the driver saw, what was discussed, the day; and the miles driven.
struct CarLogRecord {
    std::string description;  // the 60 characters as stored, trailing blanks included
    double mileage = 0;       // a single-precision value
};

struct CarLogState {
    // Records in use in CARLOG, shown as the "Maximum Record Number"; a new entry is record
    // carLogCount + 1.
    long carLogCount = 0;
};

}  // namespace tallybook
