#pragma once
// Builds the bytes of a CONTRACT file from a readable list, one contractor per line:
//
//     name|street|city, state and ZIP|tax id|year total
//
// The year total may be left out (it is then 0). Blank lines and lines starting with "#" are
// skipped; a line may end in CR LF or LF. A field longer than its record width, a missing field
// or a year total that is not a number is refused with the line's number, so the demo file
// never holds a silently cut name.

#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "contractors/contractor_file.h"
#include "demo_list.h"

namespace tallybook::tools {

inline std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        std::size_t bar = line.find('|');
        fields.push_back(line.substr(0, bar));
        if (bar == std::string_view::npos) return fields;
        line.remove_prefix(bar + 1);
    }
}

inline std::string CheckedField(std::string_view field, std::size_t width, int lineNumber) {
    if (field.size() > width) {
        throw std::invalid_argument("line " + std::to_string(lineNumber) + ": \"" +
                                    std::string(field) + "\" is longer than " +
                                    std::to_string(width) + " characters");
    }
    return std::string(field);
}

inline std::string MakeContractFile(std::string_view text) {
    std::string file;
    int lineNumber = 0;
    std::string_view line;
    while (NextListLine(text, lineNumber, line)) {

        std::vector<std::string_view> f = SplitFields(line);
        if (f.size() != 4 && f.size() != 5) {
            throw std::invalid_argument("line " + std::to_string(lineNumber) +
                                        ": expected 4 or 5 fields separated by |");
        }
        ContractorRecord c;
        c.contractorName = CheckedField(f[0], kContractorNameWidth, lineNumber);
        c.streetAddress = CheckedField(f[1], kStreetAddressWidth, lineNumber);
        c.cityStateZip = CheckedField(f[2], kCityStateZipWidth, lineNumber);
        c.taxIdNumber = CheckedField(f[3], kTaxIdNumberWidth, lineNumber);
        if (f.size() == 5) {
            auto [rest, ec] = std::from_chars(f[4].data(), f[4].data() + f[4].size(), c.yearTotal);
            if (ec != std::errc() || rest != f[4].data() + f[4].size()) {
                throw std::invalid_argument("line " + std::to_string(lineNumber) +
                                            ": year total \"" + std::string(f[4]) +
                                            "\" is not a number");
            }
        }
        unsigned char bytes[kContractorRecordLength];
        EncodeContractorRecord(c, bytes);
        file.append(reinterpret_cast<const char*>(bytes), kContractorRecordLength);
    }
    return file;
}

}  // namespace tallybook::tools
