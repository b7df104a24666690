#pragma once
// Helpers for the set-up tests: running set-up on a test program, and starting the program
// itself on a copy of the business set-up left behind.

#include <filesystem>
#include <memory>
#include <string>

#include "setup/set_up.h"
#include "support/harness.h"

namespace tallybook::test {

// Runs set-up with the keys; true when they ran out while set-up waited.
inline bool RunSetUp(TestProgram& t, std::string_view keys) {
    t.keys(keys);
    return t.run(SetUp);
}

// A fresh test program whose data directory holds a copy of `business`'s files.
inline std::unique_ptr<TestProgram> ProgramOn(const TestProgram& business) {
    auto u = std::make_unique<TestProgram>();
    for (const auto& entry : std::filesystem::directory_iterator(business.dir.path)) {
        if (entry.is_regular_file()) {
            std::filesystem::copy_file(entry.path(), u->dir.path / entry.path().filename());
        }
    }
    return u;
}

// A file's text made of the given lines, each closed by carriage return and line feed.
inline std::string DosLines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) text.append(line).append("\r\n");
    return text;
}

// A CONTRACT record: the four texts filled with blanks to their widths, then 8 bytes of total.
inline std::string ContractRecord(std::string name, std::string street, std::string city, std::string taxId,
                                  std::string total = std::string(8, '\0')) {
    name.resize(30, ' ');
    street.resize(30, ' ');
    city.resize(30, ' ');
    taxId.resize(20, ' ');
    return name + street + city + taxId + total;
}

}  // namespace tallybook::test
