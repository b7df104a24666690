/*
 * Reads the IMPORT.RULES text: payee rules that give a class and contractor, and a CSV column map
 * for each bank under keys such as "bank1.csv.date". ParseImportRules keeps every raw line in
 * `lines` and stops at the first bad one; it only checks CSV values, into a map it throws away.
 * KeptCsvColumns later reads one bank's map back from the kept lines. RulesWithCsvColumns rewrites
 * the text with that bank's keys replaced. RuleForPayee finds a payee's rule, ignoring case.
 */
#include "import/import_rules.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "import/statement_text.h"

namespace tallybook {

namespace {

std::string Trim(std::string_view s) {
    // Carriage returns are trimmed too, so a file with CRLF line ends reads the same.
    const std::size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const std::size_t last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}

std::string Lower(std::string_view s) {
    std::string l(s);
    // Casting to unsigned char keeps bytes above 127 from reaching tolower as negative values.
    std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return std::tolower(c); });
    return l;
}

bool WholeNumber(std::string_view s, int low, int high, int& value) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be the number and lie in range: "12a", "", "+5" and, with a low of 0,
    // "-1" all fail.
    return ec == std::errc() && end == s.data() + s.size() && value >= low && value <= high;
}

constexpr const char* kCsvKeys[] = {"date",      "amount",    "debit",   "credit",  "check", "payee", "memo",
                                    "id",        "date-format", "skip",  "separator", "decimal", "encoding"};

// The bank and the CSV key of a key such as "bank1.csv.date"; false for another key.
bool CsvKey(const std::string& key, int& bank, std::string& field) {
    if (key.rfind("bank", 0) != 0) return false;
    const std::size_t dot = key.find(".csv.");
    // "bank12.csv.memo" gives bank 12 and field "memo"; "bank0.csv.date" and "bank.csv.date" fail.
    if (dot == std::string::npos || !WholeNumber(std::string_view(key).substr(4, dot - 4), 1, 99, bank)) return false;
    field = key.substr(dot + 5);
    return std::find(std::begin(kCsvKeys), std::end(kCsvKeys), field) != std::end(kCsvKeys);
}

// Puts one key of the map; false for a bad value.
bool PutCsvValue(CsvColumns& c, const std::string& field, const std::string& value) {
    int* column = field == "date"     ? &c.date
                  : field == "amount" ? &c.amount
                  : field == "debit"  ? &c.debit
                  : field == "credit" ? &c.credit
                  : field == "check"  ? &c.checkNumber
                  : field == "payee"  ? &c.payee
                  : field == "memo"   ? &c.memo
                  : field == "id"     ? &c.id
                                      : nullptr;
    // Column numbers and the lines to skip take 0 to 999.
    if (column != nullptr) return WholeNumber(value, 0, 999, *column);
    if (field == "skip") return WholeNumber(value, 0, 999, c.skipLines);
    if (field == "date-format") {
        c.dateFormat = value;
        return !value.empty();
    }
    if (field == "separator") {
        if (Lower(value) == "tab") {
            c.separator = '\t';
            return true;
        }
        // One character other than a double quote, or "tab" in any case.
        if (value.size() != 1 || value[0] == '"') return false;
        c.separator = value[0];
        return true;
    }
    if (field == "decimal") {
        if (value != "." && value != ",") return false;
        c.decimal = value[0];
        return true;
    }
    if (field == "encoding") return EncodingNamed(value, c.encoding);
    return false;
}

// Guess has no name; RulesWithCsvColumns writes no encoding line for it.
std::string EncodingName(TextEncoding e) {
    switch (e) {
        case TextEncoding::Utf8: return "utf-8";
        case TextEncoding::Windows1252: return "windows-1252";
        case TextEncoding::Latin1: return "latin-1";
        case TextEncoding::Guess: break;
    }
    return "";
}

std::string BankPrefix(int bank) { return "bank" + std::to_string(bank) + ".csv."; }

}  // namespace

std::optional<ImportRules> ParseImportRules(std::string_view text, StatementError& error) {
    ImportRules rules;
    long number = 0;
    std::size_t start = 0;
    // A last line with no newline is still read, and a trailing newline adds no empty line.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string line(text.substr(start, end - start));
        start = end + 1;
        // Counts blank and comment lines too, so an error's number is the file's line number.
        ++number;
        // Every line is kept as written, comments included, so the text can be written back.
        rules.lines.push_back(line);
        const std::string content = Trim(line);
        if (content.empty() || content[0] == '#') continue;
        // The last '=' splits the line, so a key may hold '=' but a value may not: "payee A=B = 3"
        // gives key "payee A=B" and value "3".
        const std::size_t eq = content.rfind('=');
        if (eq == std::string::npos) {
            error = {number, "not a line of the form key = value"};
            return std::nullopt;
        }
        const std::string key = Trim(content.substr(0, eq));
        const std::string value = Trim(content.substr(eq + 1));
        if (Lower(key).rfind("payee ", 0) == 0) {
            PayeeRule rule;
            // The "payee " prefix is matched in any case, but the pattern keeps the case it was
            // written in.
            rule.pattern = ToCodePage437(Trim(key.substr(6)), TextEncoding::Guess, 100);
            const std::size_t slash = value.find('/');
            // "4/12" gives class 4 and contractor 12; "4" leaves the contractor at 0; each is 0 to
            // 100.
            if (rule.pattern.empty() || !WholeNumber(Trim(value.substr(0, slash)), 0, 100, rule.classNumber) ||
                (slash != std::string::npos &&
                 !WholeNumber(Trim(value.substr(slash + 1)), 0, 100, rule.contractorNumber))) {
                error = {number, "a payee rule is: payee TEXT = CLASS or payee TEXT = CLASS/CONTRACTOR"};
                return std::nullopt;
            }
            rules.payeeRules.push_back(rule);
            continue;
        }
        int bank = 0;
        std::string field;
        // Only checks the value; the maps used later come from KeptCsvColumns.
        CsvColumns scratch;
        if (!CsvKey(Lower(key), bank, field)) {
            error = {number, "unknown key \"" + key + "\""};
            return std::nullopt;
        }
        if (!PutCsvValue(scratch, field, value)) {
            error = {number, "bad value \"" + value + "\" for " + key};
            return std::nullopt;
        }
    }
    return rules;
}

std::optional<CsvColumns> KeptCsvColumns(const ImportRules& rules, int bank, std::string& error) {
    CsvColumns columns;
    bool any = false;
    for (const std::string& line : rules.lines) {
        const std::string content = Trim(line);
        if (content.empty() || content[0] == '#') continue;
        const std::size_t eq = content.rfind('=');
        int keyBank = 0;
        std::string field;
        if (!CsvKey(Lower(Trim(content.substr(0, eq))), keyBank, field) || keyBank != bank) continue;
        // The result is ignored, and a later line for the same key overwrites an earlier one.
        PutCsvValue(columns, field, Trim(content.substr(eq + 1)));
        any = true;
    }
    // Nothing when the bank has no CSV key. Otherwise the map is returned even when
    // CheckCsvColumns reports a problem in `error`, so the caller must check it.
    if (!any) return std::nullopt;
    error = CheckCsvColumns(columns);
    return columns;
}

std::string RulesWithCsvColumns(const ImportRules& rules, int bank, const CsvColumns& c) {
    std::string text;
    const std::string prefix = BankPrefix(bank);
    for (const std::string& line : rules.lines) {
        const std::string content = Lower(Trim(line));
        // Drops this bank's CSV lines, compared in lower case; every other line is kept as
        // written.
        if (content.rfind(prefix, 0) == 0) continue;
        text += line + "\n";
    }
    while (text.size() >= 2 && text.substr(text.size() - 2) == "\n\n") text.pop_back();
    if (text == "\n") text.clear();
    auto put = [&](const char* field, const std::string& value) { text += prefix + field + " = " + value + "\n"; };
    auto column = [&](const char* field, int n) {
        // A column of 0 is left out.
        if (n > 0) put(field, std::to_string(n));
    };
    column("date", c.date);
    column("amount", c.amount);
    column("debit", c.debit);
    column("credit", c.credit);
    column("check", c.checkNumber);
    column("payee", c.payee);
    column("memo", c.memo);
    column("id", c.id);
    put("date-format", c.dateFormat);
    put("skip", std::to_string(c.skipLines));
    put("separator", c.separator == '\t' ? "tab" : std::string(1, c.separator));
    put("decimal", std::string(1, c.decimal));
    if (c.encoding != TextEncoding::Guess) put("encoding", EncodingName(c.encoding));
    return text;
}

const PayeeRule* RuleForPayee(const ImportRules& rules, std::string_view payee) {
    const std::string p = Lower(payee);
    // The first rule, in file order, whose pattern appears anywhere in the payee, ignoring case,
    // wins.
    for (const PayeeRule& rule : rules.payeeRules) {
        if (p.find(Lower(rule.pattern)) != std::string::npos) return &rule;
    }
    return nullptr;
}

}  // namespace tallybook
