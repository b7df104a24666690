#pragma once
// A print channel that gathers the text of a line in a fixed buffer and hands it to the screen or
// the printer in one write at the line end. The listing writes many short fields per line; going
// through the target channel once per line instead of once per field keeps the scan fast. What
// reaches the target is exactly what the fields written one by one would give.

#include <algorithm>
#include <array>
#include <string_view>

#include "formats/number_format.h"

namespace tallybook {

// The screen and the printer both wrap at 80 columns.
inline constexpr int kComposedLineColumns = 80;

template <class Channel>
struct ComposedLine;
template <class Channel>
void FlushComposedLine(ComposedLine<Channel>& line);

template <class Channel>
struct ComposedLine {
    explicit ComposedLine(Channel& ch) : target(ch), column(Column(ch)) {}
    ComposedLine(const ComposedLine&) = delete;
    ComposedLine& operator=(const ComposedLine&) = delete;
    // No flush on destruction: the printer may throw while writing, so the writer ends its last
    // line (or calls FlushComposedLine) itself.

    Channel& target;
    int column;  // where the target's cursor will stand once the gathered text is written
    std::array<char, 256> text{};
    std::size_t size = 0;
};

template <class Channel>
void FlushComposedLine(ComposedLine<Channel>& line) {
    if (line.size == 0) return;
    Write(line.target, std::string_view(line.text.data(), line.size));
    line.size = 0;
}

template <class Channel>
int Column(const ComposedLine<Channel>& line) {
    return line.column;
}

template <class Channel>
void Write(ComposedLine<Channel>& line, std::string_view text) {
    // The column follows the target's wrap: a character that finds the line full starts the next.
    for (std::size_t done = 0; done < text.size();) {
        if (line.column > kComposedLineColumns) line.column = 1;
        const auto n = std::min(static_cast<std::size_t>(kComposedLineColumns + 1 - line.column), text.size() - done);
        line.column += static_cast<int>(n);
        done += n;
    }
    // A text longer than the room left goes out with what is gathered before it.
    if (line.size + text.size() > line.text.size()) {
        FlushComposedLine(line);
        if (text.size() > line.text.size()) {
            Write(line.target, text);
            return;
        }
    }
    std::copy(text.begin(), text.end(), line.text.begin() + static_cast<std::ptrdiff_t>(line.size));
    line.size += text.size();
}

template <class Channel>
void LineEnd(ComposedLine<Channel>& line) {
    FlushComposedLine(line);
    LineEnd(line.target);
    line.column = 1;
}

// A whole number as PlainNumber writes it, without a string for the usual small ones.
template <class Channel>
void WritePlainNumber(Channel& ch, long value) {
    if (value > -10000000 && value < 10000000) {
        char text[kShortNumberChars];
        Write(ch, std::string_view(text, SmallWholeNumberChars(value, text)));
        return;
    }
    Write(ch, PlainNumber(value));
}

// An amount as FormatWithPicture writes it, without a string for the usual ones.
template <class Channel>
void WritePicture(Channel& ch, Money value, Picture picture) {
    char text[kShortNumberChars];
    if (const std::size_t length = QuickPictureChars(value, picture, text)) {
        Write(ch, std::string_view(text, length));
        return;
    }
    Write(ch, FormatWithPicture(value, picture));
}

}  // namespace tallybook
