#pragma once
// A print channel that gathers the text of a line in a fixed buffer and hands it to the screen or
// the printer in one write at the line end. The listing writes many short fields per line; going
// through the target channel once per line instead of once per field keeps the scan fast. What
// reaches the target is exactly what the fields written one by one would give.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "formats/digits.h"
#include "formats/number_format.h"
#include "formats/print_moves.h"

namespace tallybook {

// The screen and the printer both wrap at 80 columns.
inline constexpr int kComposedLineColumns = 80;

// Where the cursor of a channel that wraps at kComposedLineColumns stands after `count`
// characters written from `column`: a character that finds the line full starts the next one,
// so a full line leaves the cursor just past its end (column 81) until more text follows.
constexpr int ColumnAfter(int column, std::size_t count) {
    const std::size_t k = static_cast<std::size_t>(column - 1) + count;  // cells from the row's start
    if (k <= static_cast<std::size_t>(kComposedLineColumns)) return static_cast<int>(k) + 1;
    return static_cast<int>((k - 1) % kComposedLineColumns) + 2;
}

// The first and the last `size` bytes of `n` (size <= n <= 2 * size) copied: together they are
// all n, and neither reaches beyond either end.
template <std::size_t size>
inline void CopyEnds(char* to, const char* from, std::size_t n) {
    char first[size];
    char last[size];
    std::memcpy(first, from, size);
    std::memcpy(last, from + n - size, size);
    std::memcpy(to, first, size);
    std::memcpy(to + n - size, last, size);
}

// Copies `n` bytes. The fields of a line are short: they are copied without a call.
inline void CopyShort(char* to, const char* from, std::size_t n) {
    if (n > 32) {
        std::memcpy(to, from, n);
    } else if (n >= 16) {
        CopyEnds<16>(to, from, n);
    } else if (n >= 8) {
        CopyEnds<8>(to, from, n);
    } else if (n >= 4) {
        CopyEnds<4>(to, from, n);
    } else if (n > 0) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
}

template <class Channel>
struct ComposedLine {
    explicit ComposedLine(Channel& ch) : target(ch), startColumn(Column(ch)) {}
    ComposedLine(const ComposedLine&) = delete;
    ComposedLine& operator=(const ComposedLine&) = delete;
    // No flush on destruction: the printer may throw while writing, so the writer ends its last
    // line (or calls FlushComposedLine) itself.

    Channel& target;
    int startColumn;  // the target's column before the gathered text
    std::size_t size = 0;
    std::array<char, 256> text;  // the first `size` bytes are gathered
};

template <class Channel>
void FlushComposedLine(ComposedLine<Channel>& line) {
    if (line.size == 0) return;
    Write(line.target, std::string_view(line.text.data(), line.size));
    line.startColumn = ColumnAfter(line.startColumn, line.size);
    line.size = 0;
}

template <class Channel>
int Column(const ComposedLine<Channel>& line) {
    return ColumnAfter(line.startColumn, line.size);
}

// A text that does not fit in what is left of the buffer: it goes out with what is gathered
// before it, or on its own when it is longer than the whole buffer.
template <class Channel>
[[gnu::noinline]] void WriteBeyondBuffer(ComposedLine<Channel>& line, std::string_view text) {
    FlushComposedLine(line);
    if (text.size() > line.text.size()) {
        Write(line.target, text);
        line.startColumn = ColumnAfter(line.startColumn, text.size());
        return;
    }
    std::copy_n(text.data(), text.size(), line.text.data());
    line.size = text.size();
}

template <class Channel>
inline void Write(ComposedLine<Channel>& line, std::string_view text) {
    if (line.size + text.size() > line.text.size()) [[unlikely]] {
        WriteBeyondBuffer(line, text);
        return;
    }
    CopyShort(line.text.data() + line.size, text.data(), text.size());
    line.size += text.size();
}

// The gathered text and the line end reach the target together (WriteLineEnding), so a channel
// that can take both at once does.
template <class Channel>
void LineEnd(ComposedLine<Channel>& line) {
    WriteLineEnding(line.target, std::string_view(line.text.data(), line.size));
    line.size = 0;
    line.startColumn = 1;
}

// Blanks up to column n, as MoveToColumn on the target would write them (print_moves.h), put
// straight into the buffer.
template <class Channel>
inline void MoveToColumn(ComposedLine<Channel>& line, int n) {
    int column = Column(line);
    if (column > n) {
        LineEnd(line);
        column = 1;
    }
    if (column >= n) return;
    const auto blanks = static_cast<std::size_t>(n - column);
    if (line.size + blanks > line.text.size()) [[unlikely]] {
        FlushComposedLine(line);
        if (blanks > line.text.size()) {
            WriteBlanks(line.target, n - column);
            line.startColumn = ColumnAfter(line.startColumn, blanks);
            return;
        }
    }
    std::fill_n(line.text.data() + line.size, blanks, ' ');
    line.size += blanks;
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

// SmallWholeNumberChars' text for a number of at most seven digits, at `out`; returns its length.
inline std::size_t WholeNumberChars(long value, char* out) {
    const auto magnitude = static_cast<std::uint32_t>(value < 0 ? -value : value);
    char digits[8];
    char* const end = digits + sizeof digits;
    const char* first = DigitsBefore(end, magnitude, 1);
    const auto count = static_cast<std::size_t>(end - first);
    out[0] = value < 0 ? '-' : ' ';
    std::copy_n(first, count, out + 1);
    out[count + 1] = ' ';
    return count + 2;
}

// QuickPictureChars' text for a blank-filled picture `width` columns wide ("$$######.##"), at
// `out`; returns its length, or 0 where QuickPictureChars is to decide (zero, not finite, ten
// million or more, a half cent or near it, too wide). The cents are found as it finds them.
inline std::size_t DollarsChars(Money value, std::size_t width, char* out) {
    const double magnitude = std::fabs(value);
    if (!(magnitude < 1e7) || value == 0) return 0;  // NaN fails the first test
    const double hundredths = magnitude * 100;
    const double whole = static_cast<double>(static_cast<std::uint32_t>(hundredths));  // floor
    const double fraction = hundredths - whole;
    if (std::fabs(fraction - 0.5) < 1e-6) return 0;
    const std::uint32_t cents = static_cast<std::uint32_t>(whole) + (fraction > 0.5 ? 1 : 0);
    // Built from the right: the cents, the point, at least one dollar digit, "$" and the sign.
    char text[16];
    char* const end = text + sizeof text;
    char* at = DigitsBefore(end - 2, cents / 100, 1);
    std::copy_n(kDigitPairs + 2 * (cents % 100), 2, end - 2);
    *--at = '$';
    if (value < 0 && cents != 0) *--at = '-';  // -0.001 rounds to a plain $0.00
    const auto length = static_cast<std::size_t>(end - at);
    if (length + 1 > width) return 0;
    // The point between the dollars and the cents: the cents move one place right.
    std::fill_n(out, width - length - 1, ' ');
    char* to = out + (width - length - 1);
    to = std::copy(at, end - 2, to);
    *to++ = '.';
    std::copy_n(end - 2, 2, to);
    return width;
}

// The same numbers straight into the buffer when there is room.
template <class Channel>
inline void WritePlainNumber(ComposedLine<Channel>& line, long value) {
    if (value > -10000000 && value < 10000000 && line.size + kShortNumberChars <= line.text.size()) {
        line.size += WholeNumberChars(value, line.text.data() + line.size);
        return;
    }
    Write(line, PlainNumber(value));
}

template <class Channel>
inline void WritePicture(ComposedLine<Channel>& line, Money value, Picture picture) {
    if (line.size + kShortNumberChars <= line.text.size()) {
        char* const at = line.text.data() + line.size;
        std::size_t length = 0;
        if (picture == Picture::Dollars11) length = DollarsChars(value, 11, at);
        if (picture == Picture::Dollars12) length = DollarsChars(value, 12, at);
        if (length == 0) length = QuickPictureChars(value, picture, at);
        if (length != 0) {
            line.size += length;
            return;
        }
    }
    Write(line, FormatWithPicture(value, picture));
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
