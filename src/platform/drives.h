#pragma once
// Drive letters mapped to directories: A is the data directory, B and C are directories of their
// own (set on the command line). A file name may carry a drive prefix such as "B:TRANSACT".
#include <string>
#include <string_view>

namespace tallybook {

struct Drives {
    std::string a = ".";
    std::string b = "drive-b";
    std::string c = "drive-c";
    // Drives B and C at their default folders: the folder is made the first time it is needed.
    // A folder the user named is never made: when it is missing, the drive has no disk.
    bool makeB = false;
    bool makeC = false;
};

// The path of `fileName` ("TRANSACT", "B:TRANSACT", "C:TRANSACT"). A drive letter other than A,
// B or C is a bad file name; a drive whose directory does not exist is PATH NOT FOUND, unless it
// is to be made when missing.
std::string ResolveFileName(const Drives& d, std::string_view fileName);

}  // namespace tallybook
