#pragma once
#include "shell/program.h"

namespace tallybook {

// Asks for a record number (0 goes back) and stores a new text and mileage for that record;
// the text field opens with the stored text, so Enter alone keeps it.
void ChangeLogEntry(Program& p);

}  // namespace tallybook
