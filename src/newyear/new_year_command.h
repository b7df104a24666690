#pragma once
// `tallybook newyear --data DIR --year YYYY`: closes the year YYYY of the books in DIR (see
// year_close.h), without the terminal. And the step every entry takes after locking a data
// folder: finishing or undoing a close that was cut short.

#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_dir_lock.h"
#include "platform/values.h"

namespace tallybook {

// Where the command asks whether to go on: the answers (null: nobody to ask), whether they come
// from a terminal, and today's date, which tells whether the year to close is over.
struct NewYearConsole {
    std::istream* answers = nullptr;
    bool terminal = false;
    CalendarDate today;
};

// Runs the command for the arguments after "newyear"; what it will do and what it did go to
// `out`, refusals and failures to `err`. Before the close it says what the close will do, and asks
// whether to go on (y/N) on a terminal or when the year is not over yet (today lies in it or
// before it); --yes goes on without asking. A year not over with nobody to ask is refused.
// Returns the exit status: 0 closed (or help shown), 1 refused, declined or failed, 2 a bad
// command line.
int RunNewYearCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      const NewYearConsole& console);
// The same without a terminal or answers, on today's date from the system clock.
int RunNewYearCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The text shown by `tallybook newyear --help`.
std::string NewYearUsage();

// For the program and set-up, right after they took the folder's lock (`lock`, shared or
// exclusive): a close of the year cut short in the folder is finished or undone before anything
// opens a file. A shared lock is made exclusive for that while (and shared again), which fails
// while another copy of the program runs on the folder. `notice` gets a line telling what was
// done, if anything. Returns an error line when the folder cannot be used, else "".
std::string SettleUnfinishedClose(const std::string& dataDir, DataDirLock& lock, bool exclusive,
                                  std::string& notice);

}  // namespace tallybook
