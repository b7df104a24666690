#pragma once
// Writing a whole text file so that a crash, a failing call or a full disk never leaves it half
// written: the new text goes to NAME.tmp, reaches the disk, and is then renamed over NAME. The
// version it replaces is kept as NAME.bak, written the same way.

#include <string>
#include <string_view>

namespace tallybook {

// Replaces the file at `path` with `bytes` and keeps the text it held before (if any) as
// `path`.bak. A file that already holds exactly `bytes` is left alone, its .bak too. Failures
// are reported with the disk error codes; the file then still holds its previous text whole, and
// no temporary file is left behind. Opening, writing, syncing and renaming go through the table
// of system calls.
void ReplaceTextFile(const std::string& path, std::string_view bytes);

}  // namespace tallybook
