/*
 * Parses layout texts of key = value lines into LayoutSettings. Lines splits a text into lines,
 * drops comments and blanks, and keeps each line's number for messages; Numbers reads the
 * comma-separated values. ApplyLayoutText makes one pass for units, then a second that applies
 * each key over the defaults already in the layout. LayoutStyle reads only the style key, and
 * ReadLayoutFile loads a text within a size limit.
 */
#include "pdf/layout_file.h"

#include <charconv>
#include <optional>

#include "platform/file_toolkit.h"

namespace tallybook {

namespace {

// 65536 bytes, the 64 KiB limit on a layout file.
constexpr std::size_t kLargestLayoutFile = 1 << 16;

// Strips blanks, tabs and carriage returns at both ends, so files with CRLF line ends read the
// same.
std::string_view Trim(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const std::size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Comma-separated numbers; none when one of them is no number.
std::optional<std::vector<double>> Numbers(std::string_view text) {
    std::vector<double> values;
    // Every item must be a whole number text: "1.5, -2" gives 1.5 and -2. An empty item ("1,,2" or
    // a trailing comma) or one with trailing text ("2mm") gives none, and from_chars takes no
    // leading '+'.
    for (;;) {
        const std::size_t comma = text.find(',');
        const std::string_view item = Trim(text.substr(0, comma));
        double v = 0;
        const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), v);
        if (item.empty() || ec != std::errc() || end != item.data() + item.size()) return std::nullopt;
        values.push_back(v);
        if (comma == std::string_view::npos) return values;
        text.remove_prefix(comma + 1);
    }
}

// One key = value line with its number in the file; the views point into the text passed to Lines.
struct Line {
    int number;
    std::string_view key;
    std::string_view value;
};

// The key = value lines of a text, comments and blank lines left out; an error for any other line.
std::string Lines(std::string_view text, std::vector<Line>& lines) {
    int number = 0;
    while (!text.empty()) {
        // Every line is counted, comments and blanks too, so the numbers in messages match the
        // file.
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // A '#' anywhere starts a comment, so no value can hold one.
        const std::size_t hash = line.find('#');
        line = Trim(line.substr(0, hash));
        if (line.empty()) continue;
        const std::size_t equals = line.find('=');
        // The lines read before the bad one stay in lines.
        if (equals == std::string_view::npos) return "line " + std::to_string(number) + ": no '=' in it";
        lines.push_back({number, Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))});
    }
    return {};
}

}  // namespace

std::string LayoutStyle(std::string_view text) {
    std::vector<Line> lines;
    // The error from Lines is ignored: only the lines before a malformed one are searched, and the
    // last style key among them wins.
    Lines(text, lines);
    std::string style;
    for (const Line& l : lines) {
        if (l.key == "style") style = std::string(l.value);
    }
    return style;
}

std::string ApplyLayoutText(std::string_view text, LayoutSettings& layout) {
    std::vector<Line> lines;
    if (std::string error = Lines(text, lines); !error.empty()) return error;
    double unit = 72.0 / 25.4;
    // First pass: units may stand anywhere and governs every position in the text; when it is
    // given more than once, the last one counts.
    for (const Line& l : lines) {
        if (l.key != "units") continue;
        if (l.value == "mm") {
            unit = 72.0 / 25.4;
        } else if (l.value == "pt") {
            unit = 1.0;
        } else {
            return "line " + std::to_string(l.number) + ": units are mm or pt";
        }
    }
    // Second pass, in file order: an error returns at once, and the changes made by earlier lines
    // stay in layout.
    for (const Line& l : lines) {
        const std::string where = "line " + std::to_string(l.number) + ": ";
        if (l.key == "units") continue;
        if (l.key == "style") {
            layout.style = std::string(l.value);
            continue;
        }
        const auto numbers = Numbers(l.value);
        if (!numbers) return where + "'" + std::string(l.value) + "' is not a list of numbers";
        const std::vector<double>& n = *numbers;
        if (l.key == "offset") {
            if (n.size() != 2) return where + "offset takes x, y";
            layout.offsetX = n[0] * unit;
            layout.offsetY = n[1] * unit;
            continue;
        }
        if (l.key == "areas") {
            // The count must equal the number of tops in the style's defaults.
            if (n.size() != layout.areas.size()) {
                return where + "areas takes " + std::to_string(layout.areas.size()) + " numbers";
            }
            for (std::size_t i = 0; i < n.size(); ++i) layout.areas[i] = n[i] * unit;
            continue;
        }
        // A key splits at its last dot only when offset or size follows it: "date.offset" moves
        // the item date, while "stub.date" names the item stub.date itself.
        const std::size_t dot = l.key.rfind('.');
        const std::string_view setting = dot == std::string_view::npos ? std::string_view() : l.key.substr(dot + 1);
        const bool modifier = setting == "offset" || setting == "size";
        const std::string_view item = modifier ? l.key.substr(0, dot) : l.key;
        auto box = layout.boxes.find(item);
        if (box == layout.boxes.end()) return where + "unknown item '" + std::string(item) + "'";
        // An offset adds to the box as it stands, so two offset lines add up and a later box line
        // replaces both.
        if (setting == "offset" && modifier) {
            if (n.size() != 2) return where + "an offset takes x, y";
            box->second.x += n[0] * unit;
            box->second.y += n[1] * unit;
        } else if (setting == "size" && modifier) {
            // A size is in points whatever the units are.
            if (n.size() != 1 || n[0] < 4 || n[0] > 72) return where + "a size is one number of points, 4 to 72";
            box->second.size = n[0];
        } else {
            // A box line replaces all four figures, and its width and height must be positive.
            if (n.size() != 4 || n[2] <= 0 || n[3] <= 0) return where + "a box takes x, y, width, height";
            box->second.x = n[0] * unit;
            box->second.y = n[1] * unit;
            box->second.width = n[2] * unit;
            box->second.height = n[3] * unit;
        }
    }
    return {};
}

std::string ReadLayoutFile(const std::string& path, std::string& text, bool& found) {
    found = false;
    try {
        text = ReadWholeFile(path, &found);
    } catch (const FileError& e) {
        return Describe(e);
    }
    if (text.size() > kLargestLayoutFile) {
        // A file that is too long is reported as not found as well as with a message.
        found = false;
        return path + ": longer than a layout file can be";
    }
    return {};
}

}  // namespace tallybook
