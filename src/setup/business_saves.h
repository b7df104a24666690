#pragma once
// Set-up's saves of the business's text files: each names its step for the error report and
// replaces the file through the business-file module (the previous version kept as NAME.bak),
// after the run's backup, and logs a file it changed in the change log.

#include "setup/business.h"
#include "shell/program.h"

namespace tallybook {

void SaveCompanyFile(Program& p, const Business& b);
void SaveBankFile(Program& p, const Business& b);
void SaveClassFile(Program& p, const Business& b);
void SaveClassMenuFile(Program& p, const Business& b);

}  // namespace tallybook
