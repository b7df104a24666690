#pragma once
// The records that open a register: one per bank with a running balance (banks 1 and 2), each a
// cleared deposit of $0.00 with class 0 and contractor 0 that carries both running balances.
// They move no money and enter no class, so every later entry starts from these balances and the
// class report is untouched, while the reconciliation finds a record of its bank to take the
// balance from.

#include <string>

#include "platform/values.h"
#include "books/transaction_record.h"

namespace tallybook {

inline constexpr const char* kOpeningBalancesText = "Opening balances";

// The banks that get an opening record: banks 1 and 2 as far as the business has them, and bank 1
// at least.
int OpeningBalanceBanks(int bankCount);

// The opening records, back to back, dated `month`/`day`. Their two balances are the bytes of
// `balances`' balance fields, copied as they stand, so that a balance carried from a closed year
// keeps every bit of its stored form.
std::string OpeningBalanceRecords(int month, int day, int bankCount, const TransactionBytes& balances);

// A record holding only the two balances given, for OpeningBalanceRecords.
TransactionBytes BalancesOnly(Money bank1, Money bank2);

// Whether the register at `path` holds no entry: missing, shorter than a record, or one record
// whose month byte of 0 marks it empty. A register that cannot be read is not taken as empty.
bool RegisterIsEmpty(const std::string& path);

// Writes the opening records as the whole register at `path` (which holds no entry): a new file
// renamed into place, so that a crash leaves either the empty register or all of the records.
// Throws FileError.
void WriteOpeningBalances(const std::string& path, const std::string& records);

}  // namespace tallybook
