#include "register/transaction_file.h"

#include "input/ask.h"

namespace tallybook {

namespace {

constexpr int kHighestIndexedNumber = 100;

enum class Drive { A = 1, B, C };

int IndexedNumber(int byte) { return byte > kHighestIndexedNumber ? 0 : byte; }

}  // namespace

void PutTransaction(RecordBytesSpan b, const TransactionRecord& t) {
    using namespace transact;
    PutByte(b, kMonth, t.month);
    PutByte(b, kDay, t.day);
    PutText(b, kDescription, t.description);
    PutText(b, kPayee, t.payee);
    PutDouble(b, kAmount, t.amount);
    PutByte(b, kClassNumber, t.classNumber);
    PutByte(b, kContractorNumber, t.contractorNumber);
    // Check numbers are refused where they are typed unless they fit; nothing is ever wrapped.
    PutInt16(b, kCheckNumber, t.checkNumber);
    PutByte(b, kCleared, static_cast<unsigned char>(t.cleared));
    PutByte(b, kBankNumber, t.bankNumber);
    PutDouble(b, kBank1Balance, t.bank1Balance);
    PutDouble(b, kBank2Balance, t.bank2Balance);
}

TransactionBytes EncodeTransaction(const TransactionRecord& t) {
    TransactionBytes b{};
    PutTransaction(b, t);
    return b;
}

TransactionRecord DecodeTransaction(const TransactionBytes& b) {
    using namespace transact;
    TransactionRecord t;
    t.month = GetByte(b, kMonth);
    t.day = GetByte(b, kDay);
    t.description = GetText(b, kDescription);
    t.payee = GetText(b, kPayee);
    t.amount = GetDouble(b, kAmount);
    t.classNumber = IndexedNumber(GetByte(b, kClassNumber));
    t.contractorNumber = IndexedNumber(GetByte(b, kContractorNumber));
    t.checkNumber = GetInt16(b, kCheckNumber);
    t.cleared = static_cast<char>(GetByte(b, kCleared));
    t.bankNumber = GetByte(b, kBankNumber);
    t.bank1Balance = GetDouble(b, kBank1Balance);
    t.bank2Balance = GetDouble(b, kBank2Balance);
    return t;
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
        case Drive::A: return "TRANSACT";
        case Drive::B: return "B:TRANSACT";
        case Drive::C: return "C:TRANSACT";
    }
    return "TRANSACT";
}

void OpenTransactionFile(Program& p) {
    ClearScreen(p.platform.screen);
    std::string name = ChooseTransactionDrive(p);
    At(p, ErrorLocation::OpenTransactionFile);
    p.reg.lastBytesRecordNumber = 0;
    OpenDataFile(p.platform, p.platform.files.transact, name, kTransactionRecordLength);
    p.reg.recordCount = static_cast<long>(RecordsInUse(p.platform.files.transact));
}

void ReadTransaction(Program& p) {
    if (p.reg.currentRecordNumber < 1) return;
    TransactionBytes& bytes = p.reg.lastBytes;
    p.reg.lastBytesRecordNumber = 0;
    ReadRecord(p.platform.files.transact, p.reg.currentRecordNumber, bytes.data());
    p.reg.lastBytesRecordNumber = p.reg.currentRecordNumber;
    p.reg.current = DecodeTransaction(bytes);
}

void WriteTransaction(Program& p) {
    TransactionBytes bytes{};
    if (p.reg.lastBytesRecordNumber == p.reg.currentRecordNumber) bytes = p.reg.lastBytes;
    PutTransaction(bytes, p.reg.current);
    WriteRecord(p.platform.files.transact, p.reg.currentRecordNumber, bytes.data());
    p.reg.lastBytes = bytes;
    p.reg.lastBytesRecordNumber = p.reg.currentRecordNumber;
    if (p.reg.currentRecordNumber > p.reg.recordCount) p.reg.recordCount = p.reg.currentRecordNumber;
}

}  // namespace tallybook
