#pragma once
// `tallybook print-test [--data DIR] [--printer '|CMD']`: the alignment page of the data folder's
// check layout as a PDF: a millimetre grid over the sheet and each item's box with its name, where
// the layout puts it. Printed on plain paper and laid over a check, it shows the offset to
// write into layouts/check.layout.

#include <ostream>
#include <string>
#include <vector>

namespace tallybook {

// Runs the command on the arguments after "print-test"; returns the exit status (0, 1 when the
// page cannot be made, 2 for a bad command line or layout file).
int RunPrintTestCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tallybook
