#pragma once
// The one program state: everything that lives for the whole run.

#include <optional>

#include "platform/platform.h"
#include "platform/program_error.h"
#include "shell/car_log_state.h"
#include "shell/payroll_state.h"
#include "shell/error_location.h"
#include "shell/register_state.h"
#include "shell/tables.h"

namespace tallybook {

struct Program {
    Platform platform;
    Tables tables;
    ContractorNames contractors;
    TodayDate today;
    // The date the date question proposes instead of the clock's (--date); none: the clock's.
    std::optional<CalendarDate> proposedDate;
    RegisterState reg;
    NewEntryState entry;
    PayrollState payroll;
    bool showBankBalances = false;
    CarLogState carLog;
    ErrorLocation errorLocation = ErrorLocation::None;
    // Drive A takes no writes (read-only media, a folder shared read-only): the books are shown and
    // printed, every store is refused, and the main menu says so on its last rows.
    bool dataFolderReadOnly = false;
};

// Announces the step that is about to touch a file or the printer, for the error report.
inline void At(Program& p, ErrorLocation where) { p.errorLocation = where; }

}  // namespace tallybook
