#pragma once
// Two print channels written as one: each text and line end goes to the first and then the
// second. A listing shown on the screen and printed on paper composes each line once for both.
// Both must stand in the same column when the writing begins; they then stay together, as both
// wrap at 80 columns.

#include <string_view>

namespace tallybook {

template <class First, class Second>
struct BothChannels {
    First& first;
    Second& second;
};

template <class First, class Second>
int Column(const BothChannels<First, Second>& both) {
    return Column(both.first);
}

template <class First, class Second>
void Write(BothChannels<First, Second>& both, std::string_view text) {
    Write(both.first, text);
    Write(both.second, text);
}

template <class First, class Second>
void LineEnd(BothChannels<First, Second>& both) {
    LineEnd(both.first);
    LineEnd(both.second);
}

template <class First, class Second>
void WriteLineEnding(BothChannels<First, Second>& both, std::string_view text) {
    WriteLineEnding(both.first, text);
    WriteLineEnding(both.second, text);
}

}  // namespace tallybook
