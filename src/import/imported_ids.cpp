/*
 * Keeps the record of statement lines already imported. ImportedIdLine writes each line as
 * DateAndCents, a tab and the escaped id, and ParseImportedIds reads such text into a multimap
 * from unescaped id to that date-and-cents key. LineImported rebuilds the key for a new line and
 * compares it with every key stored under its id, so writer and reader must keep the same key
 * format.
 */
#include "import/imported_ids.h"

#include "books/data_folder.h"

#include <cmath>
#include <charconv>
#include <cstdio>

namespace tallybook {

namespace {

// Bytes up to the blank, DEL and '%' itself become '%' plus two uppercase hex digits, so an id can
// never add a tab or line end; bytes from 0x80 pass unchanged. Example: "AB 1" becomes "AB%201".
std::string EscapeId(std::string_view id) {
    std::string out;
    for (char c : id) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b == 0x7F || c == '%') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", b);
            out += hex;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The inverse of EscapeId, taking only uppercase hex as EscapeId writes it. A '%' without two hex
// digits after it, or an empty result, makes the line unreadable.
bool UnescapeId(std::string_view text, std::string& id) {
    id.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            id.push_back(text[i]);
            continue;
        }
        if (i + 2 >= text.size() || HexDigit(text[i + 1]) < 0 || HexDigit(text[i + 2]) < 0) return false;
        id.push_back(static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
        i += 2;
    }
    return !id.empty();
}

}  // namespace

// Any bank other than 2 gets the first name.
std::string ImportedIdsName(int bank) { return std::string(kImportedIdsFileNames[bank == 2 ? 1 : 0]); }

std::string DateAndCents(const StatementLine& l) {
    // "2023-12-15\t-12550", written without a format string: it is made for every line twice.
    char text[48];
    auto digits = [&](char* at, int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10) at[i] = static_cast<char>('0' + value % 10);
    };
    // Fields wider than the fixed widths go through snprintf so nothing is cut; otherwise year,
    // month and day are zero-padded by hand. Example: 2024-01-05 and 7.50 give "2024-01-05\t750".
    if (l.date.year < 0 || l.date.year > 9999 || l.date.month < 0 || l.date.month > 99 || l.date.day < 0 ||
        l.date.day > 99) {
        std::snprintf(text, sizeof text, "%04d-%02d-%02d\t%lld", l.date.year, l.date.month, l.date.day,
                      std::llround(l.amount * 100));
        return text;
    }
    digits(text, l.date.year, 4);
    text[4] = '-';
    digits(text + 5, l.date.month, 2);
    text[7] = '-';
    digits(text + 8, l.date.day, 2);
    text[10] = '\t';
    const auto [end, ec] = std::to_chars(text + 11, text + sizeof text, std::llround(l.amount * 100));
    return std::string(text, end);
}

std::optional<ImportedIds> ParseImportedIds(std::string_view text, StatementError& error) {
    ImportedIds ids;
    long number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        // Empty lines are skipped but still counted, so error numbers match the file's lines.
        if (line.empty()) continue;
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        std::string id;
        // The id is everything after the second tab; the key stored with it is the text before
        // that tab, the shape DateAndCents builds.
        if (tab2 == std::string_view::npos || !UnescapeId(line.substr(tab2 + 1), id)) {
            error = {number, "not a line of imported ids (date, amount and id between tabs)"};
            return std::nullopt;
        }
        ids.seen.emplace(std::move(id), std::string(line.substr(0, tab2)));
    }
    return ids;
}

bool IdKnown(const ImportedIds& ids, const std::string& fitid) { return ids.seen.count(fitid) != 0; }

bool LineImported(const ImportedIds& ids, const StatementLine& line) {
    const std::string key = DateAndCents(line);
    auto [first, last] = ids.seen.equal_range(line.fitid);
    for (auto it = first; it != last; ++it) {
        if (it->second == key) return true;
    }
    return false;
}

std::string ImportedIdLine(const StatementLine& line) { return DateAndCents(line) + "\t" + EscapeId(line.fitid) + "\n"; }

}  // namespace tallybook
