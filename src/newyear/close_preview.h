#pragma once
// What a close of the year will do, told before it is done: the register's records that move
// into the year's folder, the balance each bank carries into the new year, and the checks not yet
// cleared that stay behind in the closed year for the new year's reconciliation.

#include <string>
#include <vector>

#include "newyear/year_close.h"
#include "platform/values.h"

namespace tallybook {

struct ClosePreviewBank {
    int number = 0;
    std::string name;
    bool carriesBalance = false;  // banks 1 and 2: the register keeps their running balances
    Money balance = 0;            // the last record's balance, when carried
    long openChecks = 0;          // checks of the bank not yet cleared (voids are none)
    Money openAmount = 0;
};

struct ClosePreview {
    long records = 0;  // the register's records, as the program counts them
    std::vector<ClosePreviewBank> banks;
};

// Reads the register and the banks of the folder the request closes. Throws ProgramError when the
// register cannot be read (the close refuses that folder anyway).
ClosePreview PreviewOfClose(const YearCloseRequest& request);

// The preview as lines for the user, each ending in a line end.
std::string ClosePreviewText(const YearCloseRequest& request, const ClosePreview& preview);

}  // namespace tallybook
