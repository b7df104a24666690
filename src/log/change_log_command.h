#pragma once
// `tallybook log [--data DIR] [--record N]`: shows the data folder's change log, CHANGES.LOG,
// whole or only the lines about record N. It reads the log and changes nothing, so it may run
// while the program or set-up works on the folder. Its options and --help come from the command
// line's tables.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tallybook {

// Runs the command on the arguments after "log"; returns the exit status (0, 1 when the log
// cannot be read, 2 for a bad command line).
int RunChangeLogCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tallybook
