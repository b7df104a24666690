#pragma once
// The readable lists the demo files are built from: one item a line, fields separated by "|".
// Lines may end in CR LF or LF; blank lines and lines starting with "#" are comments.

#include <string_view>

namespace tallybook::tools {

// Takes the next line that is not a comment off the front of `text` into `line` (without its line
// end), counting every line taken in `lineNumber`; false when none is left.
inline bool NextListLine(std::string_view& text, int& lineNumber, std::string_view& line) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(' ') == std::string_view::npos || line.front() == '#') continue;
        return true;
    }
    return false;
}

}  // namespace tallybook::tools
