#include "setup/item_format.h"

namespace tallybook {

namespace {

bool IsNumberEnd(char c) { return c == ' ' || c == ',' || c == '\r' || c == '\n'; }

}  // namespace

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
