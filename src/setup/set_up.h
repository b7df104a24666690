#pragma once
// The set-up program, `tallybook setup`: creates a business in the data directory, or changes
// one, through the same screens, keys and error screen as the program itself.

#include <string>
#include <string_view>
#include <vector>

#include "platform/data_dir_lock.h"
#include "shell/command_line.h"
#include "shell/program.h"

namespace tallybook {

// Runs set-up: its title screen, the business's files read (or a new business started), then
// the set-up menu until the user leaves. After a failure the error screen is shown and set-up
// starts again from its title screen, as the program does. Returns with the farewell on screen.
void SetUp(Program& p);

// Reads the arguments after `tallybook setup`: the program's options, of which set-up takes
// --data, --help and --version.
CommandLineResult ParseSetUpCommandLine(const std::vector<std::string>& args);

// The text shown by `tallybook setup --help`.
std::string_view SetUpUsage();

// Takes the data directory's lock for the whole run, shared for the program (`setup` false) and
// exclusive for set-up, so that neither runs while the other holds the directory. Empty when it
// is taken; otherwise one line for the user saying who holds it.
std::string TakeDataDirLock(const std::string& dataDir, bool setup, DataDirLock& lock);

// The command that runs the program (`setup` false) or set-up on `dataDir`, as the user would
// type it: "tallybook --data DIR", or without the option for the current directory.
std::string TallybookCommand(const std::string& dataDir, bool setup);

// One line telling how to create or mend the business when `dataDir` lacks a file the program
// reads at start-up (CLASS, BANK or SCREEN); empty when it holds them all.
std::string MissingBusinessNotice(const std::string& dataDir);

}  // namespace tallybook
