#pragma once
// `tallybook export journal|csv|beancount|carlog|contractors [OPTION]...`: the books for other
// programs, written to standard output or to a file. Runs without the terminal and creates, locks or
// changes nothing in the data directory.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace tallybook {

// Runs the command for the arguments after "export". Output goes to `out` unless -o names a
// file; messages go to `err`. `clock` gives the year when --year is not given. Returns the exit
// status: 0 done, 1 the books could not be read or the output not written, 2 a bad command line.
int RunExportCommand(const std::vector<std::string>& args, const Clock& clock, std::ostream& out,
                     std::ostream& err);

// The text shown by `tallybook export --help`.
std::string ExportUsage();
// The text shown by `tallybook export FORMAT --help`: what that export writes.
std::string ExportFormatUsage(std::string_view format);

}  // namespace tallybook
