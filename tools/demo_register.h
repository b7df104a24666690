#pragma once
// Builds the bytes of a TRANSACT file from a readable list, one entry per line:
//
//     MM/DD | bank | check | cleared | class | contractor | amount | description | payee
//
// Blanks around a field are ignored; blank lines and lines starting with "#" are skipped; a line
// may end in CR LF or LF. The running balances of banks 1 and 2 are worked out entry by entry
// from 0 with the program's own balance arithmetic, as new entry does. What the entry screens
// would not let through is refused with the line's number: a text longer than its field, an empty
// description, a bank number above 5, a check number above 10000, a non-bank entry with a check
// number, a cleared flag other than Y or N, an amount that is not a decimal number.

#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "register/entry_fields.h"
#include "register/transaction_file.h"
#include "demo_list.h"

namespace tallybook::tools {

inline std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

struct RegisterLineError : std::invalid_argument {
    RegisterLineError(int lineNumber, const std::string& what)
        : std::invalid_argument("line " + std::to_string(lineNumber) + ": " + what) {}
};

inline int WholeNumber(std::string_view field, int low, int high, const char* name, int lineNumber) {
    int value = 0;
    auto [rest, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || ec != std::errc() || rest != field.data() + field.size() || value < low || value > high) {
        throw RegisterLineError(lineNumber, std::string(name) + " \"" + std::string(field) + "\" is not a number from " +
                                                std::to_string(low) + " to " + std::to_string(high));
    }
    return value;
}

inline std::string TextOfField(std::string_view field, std::size_t width, const char* name, int lineNumber) {
    if (field.size() > width) {
        throw RegisterLineError(lineNumber, std::string(name) + " \"" + std::string(field) + "\" is longer than " +
                                                std::to_string(width) + " characters");
    }
    return std::string(field);
}

// One line of the list as a transaction, its balances not yet worked out.
inline TransactionRecord ParseRegisterLine(std::string_view line, int lineNumber) {
    std::vector<std::string_view> f;
    for (;;) {
        std::size_t bar = line.find('|');
        f.push_back(TrimBlanks(line.substr(0, bar)));
        if (bar == std::string_view::npos) break;
        line.remove_prefix(bar + 1);
    }
    if (f.size() != 9) throw RegisterLineError(lineNumber, "expected 9 fields separated by |");
    TransactionRecord t;
    const std::string_view date = f[0];
    if (date.size() != 5 || date[2] != '/') throw RegisterLineError(lineNumber, "date \"" + std::string(date) + "\" is not MM/DD");
    t.month = WholeNumber(date.substr(0, 2), 1, 12, "month", lineNumber);
    t.day = WholeNumber(date.substr(3, 2), 1, 31, "day", lineNumber);
    t.bankNumber = WholeNumber(f[1], 0, 5, "bank", lineNumber);
    t.checkNumber = WholeNumber(f[2], kLowestCheckNumber, 10000, "check number", lineNumber);
    if (t.bankNumber == 0 && t.checkNumber != 0) throw RegisterLineError(lineNumber, "a non-bank entry has no check number");
    if (f[3] != "Y" && f[3] != "N") throw RegisterLineError(lineNumber, "cleared must be Y or N");
    t.cleared = f[3][0];
    t.classNumber = WholeNumber(f[4], 0, 100, "class", lineNumber);
    t.contractorNumber = WholeNumber(f[5], 0, 100, "contractor", lineNumber);
    auto [rest, ec] = std::from_chars(f[6].data(), f[6].data() + f[6].size(), t.amount, std::chars_format::fixed);
    if (f[6].empty() || ec != std::errc() || rest != f[6].data() + f[6].size()) {
        throw RegisterLineError(lineNumber, "amount \"" + std::string(f[6]) + "\" is not a number");
    }
    t.description = TextOfField(f[7], 25, "description", lineNumber);
    if (t.description.empty()) throw RegisterLineError(lineNumber, "the description is empty");
    t.payee = TextOfField(f[8], 23, "payee", lineNumber);
    return t;
}

inline std::string MakeRegisterFile(std::string_view text) {
    std::string file;
    Money bank1 = 0;
    Money bank2 = 0;
    int lineNumber = 0;
    std::string_view line;
    while (NextListLine(text, lineNumber, line)) {
        TransactionRecord t = ParseRegisterLine(line, lineNumber);
        const BankBalances after = BalancesAfterEntry(t, {bank1, bank2});
        t.bank1Balance = bank1 = after.bank1;
        t.bank2Balance = bank2 = after.bank2;
        const TransactionBytes bytes = EncodeTransaction(t);
        file.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    return file;
}

}  // namespace tallybook::tools
