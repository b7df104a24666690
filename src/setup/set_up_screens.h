#pragma once
// The screens of the set-up program. Each is entered from the set-up menu and returns to it;
// every change is written to its file before the next key is awaited.

#include <string>

#include "setup/business.h"
#include "shell/program.h"

namespace tallybook {

// Reads the business's text files into `b`. When any is missing or ends too early, shows which
// and offers to write them from starter values (a new business when all are missing); false
// when the user declines, and then nothing has been written.
bool OpenBusiness(Program& p, Business& b);

// The five lines of the company file.
void CompanyScreen(Program& p, Business& b);
// Bank names: change, add up to five, remove the last.
void BankScreen(Program& p, Business& b);
// Classes (name and kind): change, add up to 100, remove the last; the class menu is laid out
// anew after every change.
void ClassScreen(Program& p, Business& b);
// Contractors in CONTRACT: list, add, change name, street, city/state/ZIP and tax number.
void ContractorScreen(Program& p);
// The balance of each bank on the day the books start, stored as the register's first records.
// Only for a register with no entry.
void OpeningBalancesScreen(Program& p, const Business& b);
// Closes the year of the register on drive A (see newyear/year_close.h).
void CloseYearScreen(Program& p, const Business& b);

// Writes `title` on row 1 of a cleared screen and leaves row 2 empty.
void StartSetUpScreen(Program& p, std::string_view title);
// The data directory as the screen can show it: its full path, bytes outside ASCII as "?", and
// when longer than `width` only its end after "...".
std::string ShownDataDir(const Program& p, std::size_t width = kScreenColumns - 4);

}  // namespace tallybook
