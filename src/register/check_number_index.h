#pragma once
// Which record holds each check number of each bank, for the new-entry screen: the next free
// number shown beside the check-number question, and the record a number typed again belongs to.
//
// One index lives for one visit of the screen. It is read from the register the first time a
// check number is asked (one walk of the register per visit, never one per key or per entry)
// and then only extended over the records stored since: while the screen is open nothing but the
// screen writes the register, and it writes only the record being entered.

#include <array>
#include <cstdint>
#include <vector>

#include "business/business_files.h"
#include "shell/program.h"

namespace tallybook {

struct CheckNumberIndex {
    // Records 1..indexedThrough are in the index.
    long indexedThrough = 0;
    // recordOf[bank][number]: the last record of the bank holding that check number (above 0),
    // 0 for none. Empty for a bank none of whose checks has been seen; 32768 entries once one
    // has, so its size never grows with the register.
    std::array<std::vector<std::int32_t>, kMaxBanks + 1> recordOf;
    std::array<int, kMaxBanks + 1> highest{};  // the bank's highest check number; 0 for none
};

// Brings the index up to the record before the current one (the entry being made is never in it).
void UpdateCheckNumberIndex(Program& p, CheckNumberIndex& index);

// The number one above the bank's highest check number, or 0 when there is none to propose (no
// check yet, or the highest check number taken is reached).
int NextFreeCheckNumber(const CheckNumberIndex& index, int bank);

// The record of the bank holding check number `number`, or 0 when no check of the bank has it.
long RecordWithCheckNumber(const CheckNumberIndex& index, int bank, int number);

// For a change of one stored record's check number (the view's correction, check printing),
// where no index is kept: the last record other than `except` of the bank holding check number
// `number` (above 0), found by one walk of the register; 0 when there is none.
long OtherRecordWithCheckNumber(Program& p, int bank, int number, long except);

}  // namespace tallybook
