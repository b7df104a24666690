#pragma once
// Writing a whole text file so that a crash or a full disk never leaves it half written: the
// new text goes to NAME.tmp, reaches the disk, and is then renamed over NAME. The version it
// replaces is kept as NAME.bak.

#include <string>
#include <string_view>

#include "shell/program.h"

namespace tallybook {

// Replaces the file `name` on drive A with `bytes` and keeps the text it held before (if any) as
// `name`.bak. A file that already holds exactly `bytes` is left alone, its .bak too. Failures
// are reported with the disk error codes; the file then still holds its previous text.
void ReplaceTextFile(Program& p, std::string_view name, std::string_view bytes);

}  // namespace tallybook
