#pragma once
// The car log's screen that edits a logged trip (menu choice "Change log entry" of the scan).

#include "shell/program.h"

namespace tallybook {

// Asks for a record number (0 goes back) and stores a new text and mileage for that record;
// the text field opens with the stored text, so Enter alone keeps it.
void EditLogEntry(Program& p);

}  // namespace tallybook
