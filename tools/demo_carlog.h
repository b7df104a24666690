#pragma once
// Builds the bytes of a CARLOG file from a readable list, one trip per line:
//
//     destination, persons seen, business discussed, day or date|miles
//
// Blank lines and lines starting with "#" are skipped; a line may end in CR LF or LF. A text
// longer than the record's 60 characters, a missing or extra field, or miles that are not a
// number are refused with the line's number, so the demo log never holds a silently cut entry.

#include <array>
#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>

#include "carlog/car_log_file.h"
#include "demo_list.h"

namespace tallybook::tools {

inline std::string MakeCarLogFile(std::string_view text) {
    std::string file;
    int lineNumber = 0;
    std::string_view line;
    while (NextListLine(text, lineNumber, line)) {

        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        const std::size_t bar = line.find('|');
        if (bar == std::string_view::npos || line.find('|', bar + 1) != std::string_view::npos) {
            throw std::invalid_argument(where + "expected a text and miles separated by |");
        }
        const std::string_view description = line.substr(0, bar);
        const std::string_view miles = line.substr(bar + 1);
        if (description.size() > static_cast<std::size_t>(kLogTextWidth)) {
            throw std::invalid_argument(where + "\"" + std::string(description) +
                                        "\" is longer than " + std::to_string(kLogTextWidth) +
                                        " characters");
        }
        double mileage = 0;
        auto [rest, ec] = std::from_chars(miles.data(), miles.data() + miles.size(), mileage);
        if (miles.empty() || ec != std::errc() || rest != miles.data() + miles.size()) {
            throw std::invalid_argument(where + "miles \"" + std::string(miles) +
                                        "\" is not a number");
        }
        std::array<unsigned char, kCarLogRecordLength> bytes{};
        PutText(bytes, carlog::kDescription, description);
        PutSingle(bytes, carlog::kMileage, mileage);
        file.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    return file;
}

}  // namespace tallybook::tools
