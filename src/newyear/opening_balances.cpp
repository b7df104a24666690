/*
 * Builds and writes the records that open a new register, and tells whether a register holds any
 * entry. Each opening record is encoded as an empty, cleared deposit. Its balance bytes are then
 * overwritten from a given record, either the closed year's last entry or BalancesOnly.
 */
#include "newyear/opening_balances.h"


#include <algorithm>
#include <cstring>

#include "platform/file_toolkit.h"

namespace tallybook {

// Only banks 1 and 2 carry balances. A count of 0 gives 1, and a count of 5 gives 2.
int OpeningBalanceBanks(int bankCount) { return std::clamp(bankCount, 1, 2); }

std::string OpeningBalanceRecords(int month, int day, int bankCount, const TransactionBytes& balances) {
    std::string records;
    for (int bank = 1; bank <= OpeningBalanceBanks(bankCount); ++bank) {
        TransactionRecord t;
        t.month = month;
        t.day = day;
        t.description = kOpeningBalancesText;
        t.payee = "";
        t.amount = 0;
        t.classNumber = 0;
        t.contractorNumber = 0;
        t.checkNumber = 0;  // a deposit
        t.cleared = 'Y';
        t.bankNumber = bank;
        TransactionBytes bytes = EncodeTransaction(t);
        const int from = transact::kBank1Balance.offset;
        const int length = transact::kBank1Balance.width + transact::kBank2Balance.width;
        // One copy covers both balances from bank 1's offset, so the two fields must lie back to
        // back in the record.
        std::memcpy(bytes.data() + from, balances.data() + from, static_cast<std::size_t>(length));
        records.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    return records;
}

TransactionBytes BalancesOnly(Money bank1, Money bank2) {
    TransactionRecord t;
    t.bank1Balance = bank1;
    t.bank2Balance = bank2;
    return EncodeTransaction(t);
}

bool RegisterIsEmpty(const std::string& path) {
    const long long size = SizeAt(path);
    // A negative size is read as no register, so it is taken as empty.
    if (size < 0) return true;
    // Two whole records or more: not empty, without reading a large register.
    if (size >= 2 * kTransactionRecordLength) return false;
    std::string bytes;
    try {
        bytes = ReadWholeFile(path);
    } catch (const FileError&) {
        return false;  // not a register that can be read: not one to start afresh
    }
    // A file shorter than one record gives 0 and counts as empty, since any trailing piece is
    // dropped.
    const std::size_t records = bytes.size() / kTransactionRecordLength;
    if (records == 0) return true;
    // A single record counts as empty only when its first byte is 0.
    return records == 1 && bytes[0] == '\0';
}

void WriteOpeningBalances(const std::string& path, const std::string& records) { ReplaceFileWith(path, records); }

}  // namespace tallybook
