/*
 * Opens the register file and moves single transactions between it and p.reg.current. Each read
 * and write keeps the record's raw bytes in p.reg.lastBytes, with their record number in
 * lastBytesRecordNumber; 0 there marks the cache as holding no record, so a later write starts
 * from fresh bytes.
 */
#include "register/transaction_file.h"

#include "input/ask.h"

namespace tallybook {

namespace {

// Numbered as letter answers are, A as 1 through C as 3.
enum class Drive { A = 1, B, C };

}  // namespace

std::string TransactionFileName(char drive) {
    switch (drive) {
        case 'A': case 'a': return "TRANSACT";
        case 'B': case 'b': return "B:TRANSACT";
        case 'C': case 'c': return "C:TRANSACT";
        default: throw ProgramError{errc::BadFileName};
    }
}

std::string ChooseTransactionDrive(Program& p) {
    Screen& s = p.platform.screen;
    WriteLine(s, " Which Disk Drive is the TRANSACT file on ");
    LineEnd(s);
    WriteLine(s, "     A - Default Disk Drive ");
    WriteLine(s, "     B - Drive B ");
    WriteLine(s, "     C - Drive C ");
    // 0 and Enter are no answer here: one of the three drives must be chosen.
    switch (AskMenu(p.platform, Drive::A, Drive::C)) {
        case Drive::A: return TransactionFileName('A');
        case Drive::B: return TransactionFileName('B');
        case Drive::C: return TransactionFileName('C');
    }
    return "TRANSACT";
}

void OpenTransactionFile(Program& p) {
    ClearScreen(p.platform.screen);
    std::string name = ChooseTransactionDrive(p);
    At(p, ErrorLocation::OpenTransactionFile);
    // Cleared before opening so cached bytes from a register opened earlier are never reused for a
    // record of this one.
    p.reg.lastBytesRecordNumber = 0;
    OpenDataFile(p.platform, p.platform.files.transact, name, kTransactionTable);
    p.reg.recordCount = static_cast<long>(RecordsInUse(p.platform.files.transact));
}

void ReadTransaction(Program& p) {
    if (p.reg.currentRecordNumber < 1) return;
    TransactionBytes& bytes = p.reg.lastBytes;
    // Reset before the read so a failed read leaves the cache marked empty rather than tagged with
    // this record.
    p.reg.lastBytesRecordNumber = 0;
    ReadRecord(p.platform.files.transact, p.reg.currentRecordNumber, bytes.data());
    p.reg.lastBytesRecordNumber = p.reg.currentRecordNumber;
    DecodeTransactionInto(bytes, p.reg.current);
}

void WriteTransaction(Program& p) {
    TransactionBytes bytes{};
    // Writing record 12 right after reading 12 keeps its stored bytes; a new record 13 starts from
    // all zeros.
    if (p.reg.lastBytesRecordNumber == p.reg.currentRecordNumber) bytes = p.reg.lastBytes;
    PutTransaction(bytes, p.reg.current);
    WriteRecord(p.platform.files.transact, p.reg.currentRecordNumber, bytes.data());
    p.reg.lastBytes = bytes;
    p.reg.lastBytesRecordNumber = p.reg.currentRecordNumber;
    // Writing one past the end appends: with recordCount 40, writing record 41 makes the count 41.
    if (p.reg.currentRecordNumber > p.reg.recordCount) p.reg.recordCount = p.reg.currentRecordNumber;
}

}  // namespace tallybook
