#include "register/transaction_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "input/input.h"
#include "platform/mbf.h"

namespace tallybook {

namespace {

constexpr int kDescriptionOffset = 2;
constexpr int kDescriptionWidth = 25;
constexpr int kPayeeOffset = 27;
constexpr int kPayeeWidth = 23;
constexpr int kAmountOffset = 50;
constexpr int kClassOffset = 58;
constexpr int kContractorOffset = 59;
constexpr int kCheckOffset = 60;
constexpr int kClearedOffset = 62;
constexpr int kBankOffset = 63;
constexpr int kBank1Offset = 64;
constexpr int kBank2Offset = 72;
constexpr int kHighestIndexedNumber = 100;

unsigned char ByteOf(double value) {
    return static_cast<unsigned char>(static_cast<long>(std::lround(value)) & 0xFF);
}

void PutText(TransactionBytes& b, int offset, int width, const std::string& text) {
    std::memset(b.data() + offset, ' ', static_cast<std::size_t>(width));
    std::memcpy(b.data() + offset, text.data(), std::min<std::size_t>(text.size(), width));
}

std::string GetText(const TransactionBytes& b, int offset, int width) {
    return std::string(reinterpret_cast<const char*>(b.data() + offset), static_cast<std::size_t>(width));
}

int IndexedNumber(unsigned char byte) { return byte > kHighestIndexedNumber ? 0 : byte; }

}  // namespace

TransactionBytes EncodeTransaction(const TransactionRecord& t) {
    TransactionBytes b{};
    b[0] = ByteOf(t.month);
    b[1] = ByteOf(t.day);
    PutText(b, kDescriptionOffset, kDescriptionWidth, t.description);
    PutText(b, kPayeeOffset, kPayeeWidth, t.payee);
    DoubleToMbf(t.amount, b.data() + kAmountOffset);
    b[kClassOffset] = ByteOf(t.classNumber);
    b[kContractorOffset] = ByteOf(t.contractorNumber);
    // Check numbers are refused where they are typed unless they fit; nothing is ever wrapped.
    auto check = static_cast<std::uint16_t>(static_cast<std::int16_t>(t.checkNumber));
    b[kCheckOffset] = static_cast<unsigned char>(check & 0xFF);
    b[kCheckOffset + 1] = static_cast<unsigned char>(check >> 8);
    b[kClearedOffset] = static_cast<unsigned char>(t.cleared);
    b[kBankOffset] = ByteOf(t.bankNumber);
    DoubleToMbf(t.bank1Balance, b.data() + kBank1Offset);
    DoubleToMbf(t.bank2Balance, b.data() + kBank2Offset);
    return b;
}

TransactionRecord DecodeTransaction(const TransactionBytes& b) {
    TransactionRecord t;
    t.month = b[0];
    t.day = b[1];
    t.description = GetText(b, kDescriptionOffset, kDescriptionWidth);
    t.payee = GetText(b, kPayeeOffset, kPayeeWidth);
    t.amount = MbfToDouble(b.data() + kAmountOffset);
    t.classNumber = IndexedNumber(b[kClassOffset]);
    t.contractorNumber = IndexedNumber(b[kContractorOffset]);
    t.checkNumber = static_cast<std::int16_t>(b[kCheckOffset] | (b[kCheckOffset + 1] << 8));
    t.cleared = static_cast<char>(b[kClearedOffset]);
    t.bankNumber = b[kBankOffset];
    t.bank1Balance = MbfToDouble(b.data() + kBank1Offset);
    t.bank2Balance = MbfToDouble(b.data() + kBank2Offset);
    return t;
}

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
    for (;;) {
        switch (MenuChoice(p)) {
            case 1: return TransactionFileName('A');
            case 2: return TransactionFileName('B');
            case 3: return TransactionFileName('C');
            default: break;
        }
    }
}

void OpenTransactionFile(Program& p) {
    ClearScreen(p.platform.screen);
    std::string name = ChooseTransactionDrive(p);
    At(p, ErrorLocation::OpenTransactionFile);
    RecordFile& file = p.platform.files.transact;
    CloseRecordFile(file);
    p.reg.lastBytesRecordNumber = 0;
    file = OpenRecordFile(ResolveFileName(p.platform.drives, name), kTransactionRecordLength);
    p.reg.recordCount = CountTransactions(file);
}

long CountTransactions(const RecordFile& file) {
    long count = static_cast<long>(WholeRecordCount(file));
    if (count == 0) return 0;
    // Only the last record is looked at: an empty last record is the one the next entry reuses.
    TransactionBytes last{};
    ReadRecord(file, count, last.data());
    return last[0] == 0 ? count - 1 : count;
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
    TransactionBytes bytes = EncodeTransaction(p.reg.current);
    if (p.reg.lastBytesRecordNumber == p.reg.currentRecordNumber) {
        for (int offset : {kAmountOffset, kBank1Offset, kBank2Offset}) {
            const unsigned char* stored = p.reg.lastBytes.data() + offset;
            if (MbfToDouble(stored) == MbfToDouble(bytes.data() + offset)) {
                std::memcpy(bytes.data() + offset, stored, 8);
            }
        }
        // A class or contractor byte above 100 reads as 0; while the number stays 0 the byte
        // another program stored goes back as it was.
        for (int offset : {kClassOffset, kContractorOffset}) {
            const unsigned char stored = p.reg.lastBytes[static_cast<std::size_t>(offset)];
            if (IndexedNumber(stored) == bytes[static_cast<std::size_t>(offset)]) {
                bytes[static_cast<std::size_t>(offset)] = stored;
            }
        }
    }
    WriteRecord(p.platform.files.transact, p.reg.currentRecordNumber, bytes.data());
    p.reg.lastBytes = bytes;
    p.reg.lastBytesRecordNumber = p.reg.currentRecordNumber;
    if (p.reg.currentRecordNumber > p.reg.recordCount) p.reg.recordCount = p.reg.currentRecordNumber;
}

}  // namespace tallybook
