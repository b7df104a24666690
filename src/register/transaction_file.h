#pragma once
// The register file TRANSACT: 80-byte records numbered from 1, each one transaction with the
// running balances of banks 1 and 2 after it.

#include <array>
#include <string>

#include "shell/program.h"

namespace tallybook {

inline constexpr int kTransactionRecordLength = 80;
using TransactionBytes = std::array<unsigned char, kTransactionRecordLength>;

// The record codec. Encoding rounds the small numbers to whole numbers, pads or cuts the texts to
// their fields; decoding keeps the texts whole and reads class and contractor bytes above 100 as 0.
TransactionBytes EncodeTransaction(const TransactionRecord& t);
TransactionRecord DecodeTransaction(const TransactionBytes& bytes);

// The register's file name on a drive: "TRANSACT" for A, "B:TRANSACT", "C:TRANSACT"; the
// letter in either case. Any other letter is BAD FILE NAME.
std::string TransactionFileName(char drive);
// The drive question: returns "TRANSACT", "B:TRANSACT" or "C:TRANSACT".
std::string ChooseTransactionDrive(Program& p);
// The number of records in an open register: whole records, less one when the last record is
// marked empty by a month byte of 0 (the next new entry is stored there).
long CountTransactions(const RecordFile& file);
// Clears the screen, asks for the drive, opens (creating it empty when missing) and counts the
// register: whole records, less one when the last record is marked empty by a month byte of 0.
void OpenTransactionFile(Program& p);
// Reads record currentRecordNumber into the current transaction; does nothing below 1.
void ReadTransaction(Program& p);
// Writes the current transaction to record currentRecordNumber and raises recordCount to it.
void WriteTransaction(Program& p);

// The lowest and highest check numbers the record can hold.
inline constexpr int kLowestCheckNumber = -32768;
inline constexpr int kHighestCheckNumber = 32767;

}  // namespace tallybook
