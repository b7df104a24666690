#pragma once
// The current payroll check: the record of the payroll file last read, as numbers and as the
// bytes it was read with.

#include <array>

#include "books/record_tables.h"
#include "platform/values.h"

namespace tallybook {

using PayrollCheckBytes = std::array<unsigned char, kPayrollRecordLength>;

struct PayrollCheckRecord {
    int month = 0;
    int day = 0;
    Money amount = 0;
    int checkNumber = 0;  // above 0 not yet cleared, negative cleared, 0 no check to reconcile
    // The whole record as read: the payroll program's own figures go back exactly as they came.
    PayrollCheckBytes bytes{};
};

// The payroll file's state while it is open.
struct PayrollState {
    PayrollCheckRecord current;
    long payrollCount = 0;
};

}  // namespace tallybook
