#pragma once
// A register entry as the program works with it, and its codec over the TRANSACT record (the
// fields of books/record_tables.h).

#include <array>
#include <string>

#include "books/record_tables.h"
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

using TransactionBytes = std::array<unsigned char, kTransactionRecordLength>;

// The check numbers every check-number question takes: entry, correction and check printing
// alike. The lowest is the lowest the record's signed 16-bit field holds (a voided check is
// numbered below 0); the highest is 10000, as the entry's question has always taken, "last 4
// numbers only", even though the field could hold up to 32767.
inline constexpr int kLowestCheckNumber = -32768;
inline constexpr int kHighestCheckNumber = 10000;

// The record codec. Putting cuts the small numbers to a byte and pads or cuts the texts to their
// fields, and keeps the stored bytes of an amount whose value did not change (see
// record_layout.h); decoding keeps the texts whole and reads class and contractor bytes above 100
// as 0. EncodeTransaction puts every field into a record of zero bytes.
void PutTransaction(RecordBytesSpan record, const TransactionRecord& t);
TransactionBytes EncodeTransaction(const TransactionRecord& t);
TransactionRecord DecodeTransaction(const TransactionBytes& bytes);
// The same into `t`, its texts reusing their room (a walk decodes without allocating).
void DecodeTransactionInto(const TransactionBytes& bytes, TransactionRecord& t);
// Only the amount and the contractor number, as DecodeTransaction reads them: for a walk that
// needs nothing else.
Money DecodeAmount(const TransactionBytes& bytes);
int DecodeContractorNumber(const TransactionBytes& bytes);
int DecodeClassNumber(const TransactionBytes& bytes);
// Only the fields the money rules of books/entry_rules.h look at (date, amount, check number,
// cleared mark and bank), straight from a record's bytes wherever they lie: for a walk over a
// large register that needs neither the texts nor the balances. The other fields of `t` are
// left as they are.
void DecodeBankFields(RecordBytesView bytes, TransactionRecord& t);

}  // namespace tallybook
