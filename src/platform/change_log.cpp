/*
 * Builds and reads the tab-separated lines of the change log. RecordChangeLines compares a
 * record's old and new bytes field by field through FieldValueText, then reports leftover changed
 * bytes as hexadecimal runs, each line put together by ChangeLogLine. Reading goes the other way:
 * StateOfLine and ShownLine deal with the mark at a line's end, SplitLine cuts the columns, and
 * LoggedValue renders a record's bytes in the same form RecordChangeLines wrote them.
 * LineIsAboutFile and LineIsAboutRecord pick out one column by counting tabs, without splitting
 * the whole line.
 */
#include "platform/change_log.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "platform/code_page_437.h"

namespace tallybook {

std::string LocalTimeText(std::time_t when) {
    std::tm local{};
    ::localtime_r(&when, &local);
    char text[32];
    // The format gives nineteen characters for a four-digit year, well inside the 32-byte buffer.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::string ChangeLogLine(std::string_view time, std::string_view file, std::string_view record,
                          std::string_view field, std::string_view oldValue, std::string_view newValue) {
    std::string line;
    // The first five columns each end in a tab and the new value in the line end; SplitLine cuts
    // at the first five tabs, so only the new value may itself hold a tab.
    for (std::string_view column : {time, file, record, field, oldValue}) line.append(column).push_back('\t');
    line.append(newValue).push_back('\n');
    return line;
}

namespace {

// The shortest decimal that reads back as exactly `value`; money gets at least two decimals.
std::string ShortestDecimal(double value, bool money) {
    char text[64];
    // Without a precision, to_chars gives the shortest text that reads back exactly, and 64
    // characters hold any double's shortest form: 130 gives "130", which money turns into
    // "130.00".
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    std::string out(text, end);
    if (!money || out.find_first_of("eEn") != std::string::npos) return out;  // exponent, inf, nan
    const std::size_t point = out.find('.');
    if (point == std::string::npos) return out + ".00";
    // One digit after the point gets a second, "125.5" becoming "125.50"; two or more decimals are
    // kept as they are.
    if (out.size() - point == 2) out.push_back('0');
    return out;
}

std::string SingleText(double value) {
    char text[64];
    // Converting to float first gives the float's shortest form, so a single of 0.1 prints "0.1"
    // rather than the double's longer digits.
    auto [end, error] = std::to_chars(text, text + sizeof text, static_cast<float>(value));
    return std::string(text, end);
}

// The characters between double quotes; bytes above 127 as their code page 437 characters.
std::string QuotedText(std::string_view bytes) {
    std::string out = "\"";
    // Reading each byte as unsigned char makes the upper half 128-255 rather than negative, so the
    // branches below class it correctly.
    for (unsigned char c : bytes) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (c < 32 || c == 127) {
            char escape[8];
            // A control byte such as tab (9) becomes "\x09"; byte 127 is escaped too and never
            // reaches the code page.
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            out += escape;
        } else if (c < 128) {
            out.push_back(static_cast<char>(c));
        } else {
            // One upper-half byte becomes its two- or three-byte UTF-8 form.
            out += Cp437ToUtf8(std::string_view(reinterpret_cast<const char*>(&c), 1));
        }
    }
    out.push_back('"');
    return out;
}

std::string HexBytes(RecordBytesView bytes, std::size_t from, std::size_t to) {
    std::string out;
    char digits[4];
    for (std::size_t i = from; i < to; ++i) {
        std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
        out += digits;
    }
    return out;
}

bool SameBytes(RecordBytesView a, RecordBytesView b, const RecordField& f) {
    for (int i = f.offset; i < f.offset + f.width; ++i) {
        if (a[static_cast<std::size_t>(i)] != b[static_cast<std::size_t>(i)]) return false;
    }
    return true;
}

}  // namespace

std::string FieldValueText(RecordBytesView record, const RecordField& f) {
    switch (f.reading) {
        case FieldReading::Text: {
            std::string text = GetText(record, f);
            // An all-blank text makes find_last_not_of return npos, and npos + 1 wraps to 0, so
            // everything is erased and the value logs as "".
            text.erase(text.find_last_not_of(' ') + 1);
            return QuotedText(text);
        }
        case FieldReading::Amount:
            // Amounts get money formatting whether they are stored as a single or a double.
            return ShortestDecimal(f.encoding == FieldEncoding::MbfSingle ? GetSingle(record, f) : GetDouble(record, f),
                                   true);
        case FieldReading::Character: {
            const int c = GetByte(record, f);
            // Printable characters other than the blank show as themselves: 'A' gives "A", while
            // 32 gives "32" and 200 gives "200".
            if (c > 32 && c < 127) return std::string(1, static_cast<char>(c));
            return std::to_string(c);
        }
        case FieldReading::Number:
            break;
    }
    switch (f.encoding) {
        case FieldEncoding::Byte: return std::to_string(GetByte(record, f));
        case FieldEncoding::Int16: return std::to_string(GetInt16(record, f));
        case FieldEncoding::MbfSingle: return SingleText(GetSingle(record, f));
        case FieldEncoding::MbfDouble: return ShortestDecimal(GetDouble(record, f), false);
        case FieldEncoding::Text: break;
    }
    // A Number field stored as text ends up here: it is quoted, and unlike the Text reading its
    // trailing blanks are kept.
    return QuotedText(GetText(record, f));
}

std::string RecordChangeLines(std::string_view time, std::string_view file, std::span<const RecordField> fields,
                              std::int64_t n, RecordBytesView oldBytes, RecordBytesView newBytes) {
    const std::string record = std::to_string(n);
    // An empty old record against a 128-byte new one counts as new. Otherwise the old bytes are at
    // least as long as the new, so every range checked against the new bytes also lies inside the
    // old.
    const bool isNew = oldBytes.size() < newBytes.size();
    std::string lines;
    std::vector<bool> covered(newBytes.size(), false);
    for (const RecordField& f : fields) {
        // A field reaching past the record is skipped and its bytes stay uncovered, so any change
        // in them is reported among the byte runs below.
        if (static_cast<std::size_t>(f.offset + f.width) > newBytes.size()) continue;
        // The bytes of a named field are marked even when unchanged, so the run scan never reports
        // them a second time.
        for (int i = f.offset; i < f.offset + f.width; ++i) covered[static_cast<std::size_t>(i)] = true;
        if (isNew) {
            lines += ChangeLogLine(time, file, record, f.name, kNewRecordMark, FieldValueText(newBytes, f));
        } else if (!SameBytes(oldBytes, newBytes, f)) {
            lines += ChangeLogLine(time, file, record, f.name, FieldValueText(oldBytes, f), FieldValueText(newBytes, f));
        }
    }
    // Bytes no field names: a new record of a file with named fields lists only those; otherwise
    // each run of changed bytes gets a line of its own, "bytes 3-56" (1-based, inclusive).
    if (isNew && !fields.empty()) return lines;
    std::size_t i = 0;
    while (i < newBytes.size()) {
        const bool differs = isNew || oldBytes[i] != newBytes[i];
        if (covered[i] || !differs) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < newBytes.size() && !covered[end] && (isNew || oldBytes[end] != newBytes[end])) ++end;
        // Indexes 2 up to but not including 56 are written as "bytes 3-56": 1-based and inclusive.
        const std::string field = "bytes " + std::to_string(i + 1) + "-" + std::to_string(end);
        // A new record of a file with no named fields logs "(new)" as the old value of every run.
        lines += ChangeLogLine(time, file, record, field, isNew ? std::string(kNewRecordMark) : HexBytes(oldBytes, i, end),
                               HexBytes(newBytes, i, end));
        i = end;
    }
    return lines;
}

LineState StateOfLine(std::string_view line) {
    // Both marks are matched at the very end, so a line end still attached, or the blanks of a
    // settled mark, leave the line Settled.
    if (line.ends_with(kIntendedMark)) return LineState::Intended;
    if (line.ends_with(kNotDoneMark)) return LineState::NotDone;
    return LineState::Settled;
}

std::string WithMark(std::string_view lines, std::string_view mark) {
    std::string out;
    // Room is reserved for sixteen marks; text with more lines simply grows.
    out.reserve(lines.size() + mark.size() * 16);
    for (char c : lines) {
        // The mark goes before each line end: "a\nb\n" with " (intended)" gives "a (intended)\nb
        // (intended)\n". Text after the last line end gets no mark.
        if (c == '\n') out.append(mark);
        out.push_back(c);
    }
    return out;
}

std::string_view ShownLine(std::string_view line) {
    const std::size_t end = line.find_last_not_of(' ');
    // An empty or all-blank line gives an empty view.
    return end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
}

bool SplitLine(std::string_view line, LineColumns& c) {
    std::string_view* columns[] = {&c.time, &c.file, &c.record, &c.field, &c.oldValue};
    std::size_t at = 0;
    for (std::string_view* column : columns) {
        const std::size_t tab = line.find('\t', at);
        if (tab == std::string_view::npos) return false;
        *column = line.substr(at, tab - at);
        at = tab + 1;
    }
    // Blanks are trimmed first, so a settled mark disappears. Because the two marks are the same
    // length, one remove_suffix takes off either.
    std::string_view value = ShownLine(line.substr(at));
    if (StateOfLine(value) != LineState::Settled) value.remove_suffix(kIntendedMark.size());
    c.newValue = value;
    return true;
}

bool LoggedValue(RecordBytesView record, std::span<const RecordField> fields, std::string_view field,
                 std::string& value) {
    for (const RecordField& f : fields) {
        if (f.name != field) continue;
        // A named field beyond the record fails here, without trying the "bytes" form.
        if (static_cast<std::size_t>(f.offset + f.width) > record.size()) return false;
        value = FieldValueText(record, f);
        return true;
    }
    // "bytes 3-56"
    constexpr std::string_view kBytes = "bytes ";
    if (!field.starts_with(kBytes)) return false;
    const std::string_view range = field.substr(kBytes.size());
    const std::size_t dash = range.find('-');
    if (dash == std::string_view::npos) return false;
    std::size_t first = 0, last = 0;
    // Each number must use up its whole side of the dash: "bytes 3-56" reads HexBytes(record, 2,
    // 56), while "bytes 3-", "bytes 0-4" and "bytes 5-3" are refused.
    const auto [firstEnd, e1] = std::from_chars(range.data(), range.data() + dash, first);
    const auto [lastEnd, e2] = std::from_chars(range.data() + dash + 1, range.data() + range.size(), last);
    if (e1 != std::errc() || e2 != std::errc() || firstEnd != range.data() + dash ||
        lastEnd != range.data() + range.size() || first < 1 || last < first || last > record.size()) {
        return false;
    }
    value = HexBytes(record, first - 1, last);
    return true;
}

bool LineIsAboutFile(std::string_view line, std::string_view file) {
    // The file is the second column.
    const std::size_t start = line.find('\t');
    if (start == std::string_view::npos) return false;
    const std::size_t end = line.find('\t', start + 1);
    if (end == std::string_view::npos) return false;
    // Names are compared exactly, so "B:TRANSACT" does not match "TRANSACT".
    return line.substr(start + 1, end - start - 1) == file;
}

bool LineIsAboutRecord(std::string_view line, std::int64_t n) {
    // The record is the third column.
    std::size_t start = 0;
    for (int column = 0; column < 2; ++column) {
        start = line.find('\t', start);
        if (start == std::string_view::npos) return false;
        ++start;
    }
    const std::size_t end = line.find('\t', start);
    if (end == std::string_view::npos) return false;
    // The column is compared with n's decimal text, so the "-" of a whole-file line never matches
    // any record.
    return line.substr(start, end - start) == std::to_string(n);
}

}  // namespace tallybook
