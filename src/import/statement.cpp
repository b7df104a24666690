/*
 * Formats read errors and gives statement lines that have no id a made-up one.
 */
#include "import/statement.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace tallybook {

std::string Describe(const std::string& fileName, const StatementError& e) {
    if (e.line > 0) return fileName + ": line " + std::to_string(e.line) + ": " + e.reason;
    return fileName + ": " + e.reason;
}

void GiveIdsToLinesWithout(Statement& statement) {
    std::map<std::string, int> seen;
    for (StatementLine& l : statement.lines) {
        if (!l.fitid.empty()) continue;
        char head[80];
        std::snprintf(head, sizeof head, "made %04d-%02d-%02d %lld %d ", l.date.year, l.date.month, l.date.day,
                      std::llround(l.amount * 100), l.checkNumber);
        std::string id = head + l.payee;
        // The count is kept per identical made id: two lines dated 2023-12-15 for -12.50 to COFFEE
        // with no check get "made 2023-12-15 -1250 0 COFFEE" and the same with " #2".
        const int earlier = seen[id]++;
        if (earlier > 0) id += " #" + std::to_string(earlier + 1);
        l.fitid = id;
    }
}

}  // namespace tallybook
