/*
 * Keeps, for each bank, which record holds each positive check number, and answers the new-entry
 * screen's lookups from that. Records are read as raw bytes into a local buffer, leaving
 * p.reg.current as it is. UpdateCheckNumberIndex extends the index from indexedThrough, and
 * NextFreeCheckNumber and RecordWithCheckNumber then answer from memory.
 * OtherRecordWithCheckNumber keeps no index and scans the whole register on each call.
 */
#include "register/check_number_index.h"

#include <algorithm>

#include "register/transaction_file.h"

namespace tallybook {

namespace {

// Every number the record's signed 16-bit field holds above 0.
constexpr int kCheckNumbersStored = 32768;

void Note(CheckNumberIndex& index, int bank, int number, long record) {
    // Banks out of range and numbers of 0 or below, such as deposits and voided checks, are never
    // noted.
    if (bank < 1 || bank > kMaxBanks || number < 1) return;
    std::vector<std::int32_t>& records = index.recordOf[static_cast<std::size_t>(bank)];
    // A bank's vector is sized to 32768 on first use, so a positive 16-bit number indexes it
    // directly. A later record with the same number overwrites the earlier one, so the last record
    // wins.
    if (records.empty()) records.assign(kCheckNumbersStored, 0);
    records[static_cast<std::size_t>(number)] = static_cast<std::int32_t>(record);
    int& highest = index.highest[static_cast<std::size_t>(bank)];
    highest = std::max(highest, number);
}

}  // namespace

void UpdateCheckNumberIndex(Program& p, CheckNumberIndex& index) {
    // The index covers up to one below the current record, capped at recordCount. For example,
    // with 10 records and current record 11 (a new entry), records 1..10 are indexed.
    const long through = std::min(p.reg.recordCount, p.reg.currentRecordNumber - 1);
    // When the index already reaches that far, nothing is read.
    if (through <= index.indexedThrough) return;
    At(p, ErrorLocation::IndexCheckNumbers);
    TransactionBytes bytes{};
    for (long n = index.indexedThrough + 1; n <= through; ++n) {
        ReadRecord(p.platform.files.transact, n, bytes.data());
        Note(index, GetByte(bytes, transact::kBankNumber), GetInt16(bytes, transact::kCheckNumber), n);
    }
    index.indexedThrough = through;
}

int NextFreeCheckNumber(const CheckNumberIndex& index, int bank) {
    if (bank < 1 || bank > kMaxBanks) return 0;
    const int highest = index.highest[static_cast<std::size_t>(bank)];
    // The next free number is proposed only below the highest allowed number. For example, highest
    // 57 gives 58, while no check yet (0) gives 0.
    return highest >= 1 && highest < kHighestCheckNumber ? highest + 1 : 0;
}

long RecordWithCheckNumber(const CheckNumberIndex& index, int bank, int number) {
    if (bank < 1 || bank > kMaxBanks || number < 1) return 0;
    const std::vector<std::int32_t>& records = index.recordOf[static_cast<std::size_t>(bank)];
    return records.empty() ? 0 : records[static_cast<std::size_t>(number)];
}

long OtherRecordWithCheckNumber(Program& p, int bank, int number, long except) {
    if (bank < 1 || bank > kMaxBanks || number < 1) return 0;
    At(p, ErrorLocation::IndexCheckNumbers);
    TransactionBytes bytes{};
    long found = 0;
    for (long n = 1; n <= p.reg.recordCount; ++n) {
        // The record being changed is skipped, so its own old number never counts as a clash.
        if (n == except) continue;
        ReadRecord(p.platform.files.transact, n, bytes.data());
        // There is no break, so the scan runs to the end and the last matching record is returned.
        if (GetByte(bytes, transact::kBankNumber) == bank && GetInt16(bytes, transact::kCheckNumber) == number) found = n;
    }
    return found;
}

}  // namespace tallybook
