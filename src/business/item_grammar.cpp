#include "business/item_grammar.h"

#include <charconv>
#include <cmath>

#include "platform/program_error.h"

namespace tallybook {

namespace {

constexpr char kEndOfFileMark = '\x1a';  // Ctrl-Z, which DOS editors leave at the end of a file

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsItemEnd(char c) { return c == ',' || IsLineEnd(c); }

// Blanks and line ends before an item are passed over; an item must then start before the end.
void SkipToItem(ItemReader& r) {
    while (r.position < r.text.size() &&
           (r.text[r.position] == ' ' || IsLineEnd(r.text[r.position]))) {
        ++r.position;
    }
    if (r.position >= r.text.size()) throw ProgramError{errc::InputPastEnd};
}

// After a closing quote: everything up to and including the next comma or line end.
void PassOverRestOfItem(ItemReader& r) {
    while (r.position < r.text.size()) {
        if (IsItemEnd(r.text[r.position++])) return;
    }
}

// The text between the quote at the reader's position and the closing quote (or the end of the
// file); the reader then stands after the item's delimiter.
std::string_view QuotedItem(ItemReader& r) {
    std::size_t start = r.position + 1;
    std::size_t close = r.text.find('"', start);
    if (close == std::string_view::npos) close = r.text.size();
    r.position = close;
    if (r.position < r.text.size()) ++r.position;  // the closing quote
    PassOverRestOfItem(r);
    return r.text.substr(start, close - start);
}

// The value of the decimal text at the start of `s`, or 0 when it does not start with one.
double DecimalPrefixValue(std::string_view s) {
    std::string number;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) number.push_back(s[i++]);
    bool anyDigit = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        number.push_back(s[i++]);
        anyDigit = true;
    }
    if (i < s.size() && s[i] == '.') {
        number.push_back(s[i++]);
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            number.push_back(s[i++]);
            anyDigit = true;
        }
    }
    if (!anyDigit) return 0;
    // An exponent counts only when digits follow it; D marks a double-precision exponent.
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent.push_back(s[j++]);
        bool exponentDigit = false;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            exponent.push_back(s[j++]);
            exponentDigit = true;
        }
        if (exponentDigit) number += exponent;
    }
    // from_chars takes no leading "+" and ignores the locale's decimal point.
    std::string_view digits = number;
    bool negative = false;
    if (digits.front() == '+' || digits.front() == '-') {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    double value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    (void)end;
    if (ec != std::errc()) return 0;  // too large or too small to hold
    return negative ? -value : value;
}

bool IsNumberEnd(char c) { return c == ' ' || c == ',' || IsLineEnd(c); }

}  // namespace

ItemReader::ItemReader(std::string_view fileBytes) : text(fileBytes) {
    std::size_t mark = text.find(kEndOfFileMark);
    if (mark != std::string_view::npos) text = text.substr(0, mark);
}

std::string ReadTextItem(ItemReader& r) {
    SkipToItem(r);
    std::string_view item;
    if (r.text[r.position] == '"') {
        item = QuotedItem(r);
    } else {
        std::size_t start = r.position;
        while (r.position < r.text.size() && !IsItemEnd(r.text[r.position])) ++r.position;
        item = r.text.substr(start, r.position - start);
        if (r.position < r.text.size()) ++r.position;  // the delimiter
        // Blanks before a comma are not visible in the file; they do not belong to a name.
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    }
    if (item.size() > kMaxTextItemLength) item = item.substr(0, kMaxTextItemLength);
    return std::string(item);
}

double ReadNumberItem(ItemReader& r) {
    SkipToItem(r);
    if (r.text[r.position] == '"') {
        std::string_view inner = QuotedItem(r);
        while (!inner.empty() && inner.front() == ' ') inner.remove_prefix(1);
        return DecimalPrefixValue(inner);
    }
    std::size_t start = r.position;
    while (r.position < r.text.size() && r.text[r.position] != ' ' &&
           !IsItemEnd(r.text[r.position])) {
        ++r.position;
    }
    std::string_view item = r.text.substr(start, r.position - start);
    // Blanks after the number, then one comma or line end, end the item.
    while (r.position < r.text.size() && r.text[r.position] == ' ') ++r.position;
    if (r.position < r.text.size() && IsItemEnd(r.text[r.position])) ++r.position;
    return DecimalPrefixValue(item);
}

double AnnouncedCount(double value) {
    if (!(value >= 1)) return 0;
    return std::floor(value);
}

int WholeNumberOrZero(double value) {
    if (value != std::floor(value) || std::fabs(value) > 1e9) return 0;
    return static_cast<int>(value);
}

bool FitsTextItem(std::string_view text) {
    if (text.size() > kMaxTextItemLength) return false;
    if (text.find('"') == std::string_view::npos) return true;
    // Unquoted, the reader stops at a comma, passes over leading blanks, cuts trailing ones and
    // takes a leading quote for the start of a quoted item; a line end would end the item too.
    if (text.find_first_of(",\r\n") != std::string_view::npos) return false;
    return text.front() != ' ' && text.front() != '"' && text.back() != ' ';
}

std::string TextItem(std::string_view text) {
    if (text.find('"') != std::string_view::npos) return std::string(text);
    std::string item = "\"";
    item.append(text);
    item.push_back('"');
    return item;
}

NumberItem ReadNumberItemAsWritten(ItemReader& r) {
    std::size_t start = r.position;
    while (start < r.text.size() &&
           (r.text[start] == ' ' || r.text[start] == '\r' || r.text[start] == '\n')) {
        ++start;
    }
    NumberItem item;
    item.value = ReadNumberItem(r);  // throws INPUT PAST END when no item is left
    std::size_t end = start;
    if (r.text[start] == '"') {
        std::size_t close = r.text.find('"', start + 1);
        end = close == std::string_view::npos ? r.text.size() : close + 1;
    } else {
        while (end < r.text.size() && !IsNumberEnd(r.text[end])) ++end;
    }
    item.written = std::string(r.text.substr(start, end - start));
    return item;
}

NumberItem WholeNumberItem(int value) { return NumberItem{std::to_string(value), static_cast<double>(value)}; }

}  // namespace tallybook
