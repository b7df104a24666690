/*
 * Converts a register entry between TransactionRecord and the fixed-length TRANSACT record, one
 * field at a time through the transact offsets. PutTransaction writes into bytes already present,
 * EncodeTransaction runs it over a zeroed array, and the decoders read either every field or only
 * the few that a walk needs. Class and contractor numbers pass through IndexedNumber on both
 * sides, so putting back a record just decoded leaves their stored bytes as they were.
 */
#include "books/transaction_record.h"

namespace tallybook {

namespace {

constexpr int kHighestIndexedNumber = 100;

// Byte 37 gives 37, byte 100 gives 100, and byte 150 gives 0.
int IndexedNumber(int byte) { return byte > kHighestIndexedNumber ? 0 : byte; }

}  // namespace

void PutTransaction(RecordBytesSpan b, const TransactionRecord& t) {
    using namespace transact;
    PutByte(b, kMonth, t.month);
    PutByte(b, kDay, t.day);
    PutText(b, kDescription, t.description);
    PutText(b, kPayee, t.payee);
    PutDouble(b, kAmount, t.amount);
    // A class or contractor byte above 100 reads as 0; while the number stays what it reads as,
    // the byte another program stored goes back as it was.
    if (IndexedNumber(GetByte(b, kClassNumber)) != t.classNumber) PutByte(b, kClassNumber, t.classNumber);
    // Suppose the stored byte is 200. With contractorNumber 0, IndexedNumber(200) is 0, which is
    // equal, so 200 stays. With contractorNumber 5 the byte becomes 5.
    if (IndexedNumber(GetByte(b, kContractorNumber)) != t.contractorNumber) {
        PutByte(b, kContractorNumber, t.contractorNumber);
    }
    // Check numbers are refused where they are typed unless they fit; nothing is ever wrapped.
    PutInt16(b, kCheckNumber, t.checkNumber);
    PutByte(b, kCleared, static_cast<unsigned char>(t.cleared));
    PutByte(b, kBankNumber, t.bankNumber);
    PutDouble(b, kBank1Balance, t.bank1Balance);
    PutDouble(b, kBank2Balance, t.bank2Balance);
}

TransactionBytes EncodeTransaction(const TransactionRecord& t) {
    // The array starts as zero bytes, so a class or contractor number of 0 is not written and its
    // byte simply stays 0.
    TransactionBytes b{};
    PutTransaction(b, t);
    return b;
}

TransactionRecord DecodeTransaction(const TransactionBytes& b) {
    TransactionRecord t;
    DecodeTransactionInto(b, t);
    return t;
}

Money DecodeAmount(const TransactionBytes& b) { return GetDouble(b, transact::kAmount); }

int DecodeContractorNumber(const TransactionBytes& b) {
    return IndexedNumber(GetByte(b, transact::kContractorNumber));
}

int DecodeClassNumber(const TransactionBytes& b) { return IndexedNumber(GetByte(b, transact::kClassNumber)); }

void DecodeBankFields(RecordBytesView b, TransactionRecord& t) {
    using namespace transact;
    t.month = GetByte(b, kMonth);
    t.day = GetByte(b, kDay);
    t.amount = GetDouble(b, kAmount);
    t.checkNumber = GetInt16(b, kCheckNumber);
    t.cleared = static_cast<char>(GetByte(b, kCleared));
    t.bankNumber = GetByte(b, kBankNumber);
}

void DecodeTransactionInto(const TransactionBytes& b, TransactionRecord& t) {
    using namespace transact;
    t.month = GetByte(b, kMonth);
    t.day = GetByte(b, kDay);
    GetTextInto(b, kDescription, t.description);
    GetTextInto(b, kPayee, t.payee);
    t.amount = DecodeAmount(b);
    // Both numbers are read through IndexedNumber, which matches the comparison PutTransaction
    // makes before it rewrites these bytes.
    t.classNumber = DecodeClassNumber(b);
    t.contractorNumber = DecodeContractorNumber(b);
    t.checkNumber = GetInt16(b, kCheckNumber);
    t.cleared = static_cast<char>(GetByte(b, kCleared));
    t.bankNumber = GetByte(b, kBankNumber);
    t.bank1Balance = GetDouble(b, kBank1Balance);
    t.bank2Balance = GetDouble(b, kBank2Balance);
}

}  // namespace tallybook
