#pragma once
// The start of a run: the checks made on the data directory before the terminal is taken over,
// and the program's start-up sequence up to the main menu.

#include <string>

#include "platform/data_dir_lock.h"
#include "cli/command_line.h"
#include "shell/program.h"

namespace tallybook {

// The program's entry: the start-up sequence, then the main menu, restarting after every error
// report. Returns when the user has confirmed the exit (the screen then holds the farewell).
void StartUp(Program& p);

// What is checked before the program or set-up takes the terminal: the data directory exists, its
// lock is taken for the whole run (kept in `lock`), and for the program the business's files are
// there. Empty when the run may go on; otherwise one line for the user.
std::string CheckDataDir(const CommandLine& options, DataDirLock& lock);

// Takes the data directory's lock for the whole run, shared for the program (`setup` false) and
// exclusive for set-up, so that neither runs while the other holds the directory. Empty when it
// is taken; otherwise one line for the user saying who holds it.
std::string TakeDataDirLock(const std::string& dataDir, bool setup, DataDirLock& lock);


}  // namespace tallybook
