#pragma once
// Sequential text files, read whole.
#include <string>

namespace tallybook {

// The bytes of the file at `path`. A missing file is FILE NOT FOUND; other failures are reported
// with the disk error codes.
std::string ReadTextFile(const std::string& path);

}  // namespace tallybook
