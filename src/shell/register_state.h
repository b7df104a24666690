#pragma once
// The register's part of the program state: the current transaction, the register position and
// the state of new transaction entry. The register screens, check printing, the contractor totals
// and the reconciliation all work on it.

#include <array>
#include <string>

#include "platform/values.h"

namespace tallybook {

struct TransactionRecord {
    int month = 0;
    int day = 0;
    std::string description;
    std::string payee;
    Money amount = 0;
    int classNumber = 0;
    int contractorNumber = 0;
    int checkNumber = 0;  // 0 deposit, above 0 a check; always fits the signed 16-bit field
    char cleared = 'N';
    int bankNumber = 0;
    Money bank1Balance = 0;
    Money bank2Balance = 0;
};

// The check numbers every check-number question takes: entry, correction and check printing
// alike. The lowest is the lowest the record's signed 16-bit field holds (a voided check is
// numbered below 0); the highest is 10000, as the entry's question has always taken, "last 4
// numbers only", even though the field could hold up to 32767.
inline constexpr int kLowestCheckNumber = -32768;
inline constexpr int kHighestCheckNumber = 10000;

struct RegisterState {
    TransactionRecord current;
    long currentRecordNumber = 0;
    long recordCount = 0;
    // The bytes of the record last read or written, so that rewriting it keeps the exact stored
    // form of every amount that did not change (another program may have written more precision
    // than a double holds).
    std::array<unsigned char, 80> lastBytes{};
    long lastBytesRecordNumber = 0;
};

// The state of new transaction entry that outlives one visit of the screen.
struct NewEntryState {
    Money oldBank1Balance = 0;
    Money oldBank2Balance = 0;
    bool newEntryPending = false;
};

struct BankBalances {
    Money bank1 = 0;
    Money bank2 = 0;
};

// The balance arithmetic of an entry: the old balances, with the entry's bank changed by its
// amount, added for a deposit (check number 0) and taken away for a check (above 0). A negative
// check number and a non-bank entry change neither balance.
BankBalances BalancesAfterEntry(const TransactionRecord& t, BankBalances old);

// A voided check: a bank entry with a negative check number. It moved no money, so the totals
// of payments, of the scan and of a reconciliation leave it out. A non-bank entry is never a
// void, whatever check number it carries from the entry before it.
inline bool IsVoidedCheck(const TransactionRecord& t) { return t.bankNumber != 0 && t.checkNumber < 0; }

// What an entry adds to its contractor's total of payments (the year total and the 1099 form):
// a check or a non-bank payment adds its amount; a bank deposit carrying a contractor number is
// money back from that contractor (a refund) and takes its amount off; a void paid no one.
inline Money ContractorPayment(const TransactionRecord& t) {
    if (IsVoidedCheck(t)) return 0;
    if (t.bankNumber != 0 && t.checkNumber == 0) return -t.amount;
    return t.amount;
}

}  // namespace tallybook
