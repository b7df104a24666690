#pragma once
// The register file TRANSACT: 80-byte records numbered from 1, each one transaction with the
// running balances of banks 1 and 2 after it.

#include <array>
#include <string>

#include "platform/record_layout.h"
#include "shell/program.h"

namespace tallybook {

inline constexpr int kTransactionRecordLength = 80;
using TransactionBytes = std::array<unsigned char, kTransactionRecordLength>;

// Where each field of a TRANSACT record lies. The fields cover all 80 bytes.
namespace transact {
inline constexpr RecordField kMonth = ByteAt(0);
inline constexpr RecordField kDay = ByteAt(1);
inline constexpr RecordField kDescription = TextAt(2, 25);
inline constexpr RecordField kPayee = TextAt(27, 23);
inline constexpr RecordField kAmount = DoubleAt(50);
inline constexpr RecordField kClassNumber = ByteAt(58);
inline constexpr RecordField kContractorNumber = ByteAt(59);
inline constexpr RecordField kCheckNumber = Int16At(60);
inline constexpr RecordField kCleared = ByteAt(62);
inline constexpr RecordField kBankNumber = ByteAt(63);
inline constexpr RecordField kBank1Balance = DoubleAt(64);
inline constexpr RecordField kBank2Balance = DoubleAt(72);
}  // namespace transact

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

// The register's file name on a drive: "TRANSACT" for A, "B:TRANSACT", "C:TRANSACT"; the
// letter in either case. Any other letter is BAD FILE NAME.
std::string TransactionFileName(char drive);
// The drive question: returns "TRANSACT", "B:TRANSACT" or "C:TRANSACT".
std::string ChooseTransactionDrive(Program& p);
// The number of records in an open register: whole records, less one when the last record is
// marked empty by a month byte of 0 (the next new entry is stored there).
long CountTransactions(const RecordFile& file);
// Clears the screen, asks for the drive, opens (creating it empty when missing) and counts the
// register: its records in use, the last one left out when its month byte of 0 marks it empty.
void OpenTransactionFile(Program& p);
// Reads record currentRecordNumber into the current transaction; does nothing below 1.
void ReadTransaction(Program& p);
// Writes the current transaction to record currentRecordNumber and raises recordCount to it. A
// record written where it was last read or written starts from those bytes, so the fields that
// did not change go back exactly as stored.
void WriteTransaction(Program& p);


}  // namespace tallybook
