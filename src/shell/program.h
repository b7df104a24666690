#pragma once
// The one program state: everything that lives for the whole run.

#include "carlog/car_log_record.h"
#include "contractors/contractor_names.h"
#include "platform/platform.h"
#include "platform/program_error.h"
#include "reconcile/payroll_check_record.h"
#include "register/transaction_record.h"
#include "shell/error_location.h"
#include "shell/tables.h"

namespace tallybook {

struct TodayDate {
    int todayDay = 1;
    int todayMonth = 1;
    int todayYear = 2000;
};

struct Program {
    Platform platform;
    Tables tables;
    ContractorNames contractors;
    TodayDate today;
    RegisterState reg;
    NewEntryState entry;
    PayrollState payroll;
    bool showBankBalances = false;
    CarLogState carLog;
    ErrorLocation errorLocation = ErrorLocation::None;
};

// Announces the step that is about to touch a file or the printer, for the error report.
inline void At(Program& p, ErrorLocation where) { p.errorLocation = where; }

}  // namespace tallybook
