#pragma once
// The business's text files (CLASS, BANK, SCREEN, company), read whole and replaced whole through
// the file toolkit, their failures given the error screen's codes.

#include <functional>
#include <string>
#include <string_view>

namespace tallybook {

// The bytes of the file at `path`. A missing file is FILE NOT FOUND, a link or what is not a
// regular file PATH/FILE ACCESS ERROR; other failures are reported with the disk error codes.
std::string ReadTextFile(const std::string& path);

// Replaces the file at `path` with `bytes` and keeps the text it held before (if any) as
// `path`.bak, each written to `path`.tmp, synced and renamed into place, so that a crash, a
// failing call or a full disk never leaves either half written. A file that already holds exactly
// `bytes` is left alone, its .bak too. Failures are reported with the disk error codes; the file
// then still holds its previous text whole, and no temporary file is left behind.
// `beforeRename` runs just before the file itself is renamed into place (see ReplaceFileWith).
void ReplaceTextFile(const std::string& path, std::string_view bytes, const std::function<void()>& beforeRename = {});

}  // namespace tallybook
