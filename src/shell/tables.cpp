/*
 * Bounded look-ups into the start-up tables: each returns a reference into a table, or a shared
 * fallback when the number is out of range.
 */
#include "shell/tables.h"

namespace tallybook {

namespace {
// Returned for out-of-range numbers; it has static storage, so the reference outlives the call.
const std::string kEmpty;
}

const std::string& ClassName(const Tables& t, int classNumber) {
    if (classNumber < 1 || classNumber > kMaxClasses) return kEmpty;
    return t.classes.entries[classNumber].className;
}

int ClassKind(const Tables& t, int classNumber) {
    if (classNumber < 1 || classNumber > kMaxClasses) return 0;
    return t.classes.entries[classNumber].classKind;
}

const std::string& BankName(const Tables& t, int bankNumber) {
    if (bankNumber < 1 || bankNumber > kMaxBanks) return kEmpty;
    return t.banks.bankName[bankNumber];
}

const std::string& MonthName(const Tables& t, int month) {
    static const std::string kThreeBlanks = "   ";
    // Month 0 passes this check and reads its own table entry.
    if (month < 0 || month > 12) return kThreeBlanks;
    return t.monthNames[month];
}

const std::string& ContractorName(const ContractorNames& c, int n) {
    if (n < 0 || n > kMaxContractors) return kEmpty;
    return c.names[n];
}

}  // namespace tallybook
