#pragma once
// The register file TRANSACT: 80-byte records numbered from 1, each one transaction with the
// running balances of banks 1 and 2 after it.

#include <string>

#include "books/record_tables.h"
#include "books/transaction_record.h"
#include "shell/program.h"

namespace tallybook {

// The register's file name on a drive: "TRANSACT" for A, "B:TRANSACT", "C:TRANSACT"; the
// letter in either case. Any other letter is BAD FILE NAME.
std::string TransactionFileName(char drive);
// The drive question: returns "TRANSACT", "B:TRANSACT" or "C:TRANSACT".
std::string ChooseTransactionDrive(Program& p);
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
