#pragma once
// Data folders for the close of a year: the shipped demo books copied into a temporary folder,
// and the whole folder (sub-folders included) read as a map of path to bytes, so that a test
// compares the folder with how it stood before the close or after a close that went through.

#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "support/harness.h"

namespace tallybook::test {

using FolderState = std::map<std::string, std::string>;

// A temporary folder holding the demo books, removed with its contents at the end. It lies in
// memory (/dev/shm) where the system has that: the close syncs everything it writes, and the
// fault and kill tests close a year hundreds of times.
struct Books {
    std::filesystem::path dir;
    Books() {
        std::error_code ignored;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ignored)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "tallybook-year-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        dir = pattern;
        CopyDemoBooks(dir);
    }
    ~Books() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    Books(const Books&) = delete;
    Books& operator=(const Books&) = delete;
    std::string path() const { return dir.string(); }
};

inline void CopyFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive |
                                        std::filesystem::copy_options::overwrite_existing);
}

// Every file below `dir` by its path relative to it; a folder with no files shows as "NAME/".
inline FolderState ReadFolder(const std::filesystem::path& dir) {
    FolderState state;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        const std::string name = std::filesystem::relative(entry.path(), dir).string();
        if (entry.is_directory()) {
            if (std::filesystem::is_empty(entry.path())) state[name + "/"] = "";
            continue;
        }
        std::string bytes;
        std::FILE* f = std::fopen(entry.path().c_str(), "rb");
        char buffer[4096];
        for (std::size_t got; f != nullptr && (got = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, got);
        if (f != nullptr) std::fclose(f);
        state[name] = bytes;
    }
    return state;
}

// The first difference between two folder states, for a failure message; "" when equal.
inline std::string FirstDifference(const FolderState& a, const FolderState& b) {
    for (const auto& [name, bytes] : a) {
        if (!b.count(name)) return name + " only in the first";
        if (b.at(name) != bytes) return name + " differs";
    }
    for (const auto& [name, bytes] : b) {
        if (!a.count(name)) return name + " only in the second";
    }
    return "";
}

}  // namespace tallybook::test
