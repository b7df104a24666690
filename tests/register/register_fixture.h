#pragma once
// A small business for the register tests: classes of all kinds, two banks, three contractors,
// a class menu, and a way to lay down TRANSACT records before the program opens the register.

#include <string>
#include <vector>

#include "register/transaction_file.h"
#include "shell/screen_helpers.h"
#include "support/harness.h"
#include "support/small_business.h"

namespace tallybook::test {

// The small business's tables, a class menu of numbered lines and three contractors.
inline void LoadSmallBusiness(Program& p) {
    FillSmallBusinessTables(p.tables);
    for (int i = 0; i < kClassMenuLines; ++i) p.tables.classMenuText[i] = "menu line " + std::to_string(i + 1);
    p.contractors.contractorCount = 3;
    p.contractors.names[1] = "Ace Plumbing                  ";
    p.contractors.names[2] = "Bob Electric                  ";
    p.contractors.names[3] = "Carla Painting                ";
}

// Opens the register on drive A (the drive question answered with A) and runs `screen` with the
// keys. True when the keys ran out while the program waited, false when the screen returned.
inline bool RunOnRegister(TestProgram& t, std::string_view keys, void (*screen)(Program&)) {
    t.keys("A");
    t.keys(keys);
    return t.run([screen](Program& p) {
        OpenTransactionFile(p);
        screen(p);
    });
}

// Writes the records as the file TRANSACT on drive A, replacing what was there.
inline void WriteRegister(const TestProgram& t, const std::vector<TransactionRecord>& records) {
    t.writeFile("TRANSACT", RegisterBytes(records));
}

// Record n (from 1) of the file TRANSACT on drive A, decoded.
inline TransactionRecord StoredRecord(const TestProgram& t, int n) {
    std::string bytes = t.readFile("TRANSACT");
    if (bytes.size() < static_cast<std::size_t>(n) * kTransactionRecordLength) {
        ADD_FAILURE() << "TRANSACT holds no record " << n;
        return TransactionRecord{};
    }
    TransactionBytes b{};
    std::copy_n(bytes.begin() + (n - 1) * kTransactionRecordLength, kTransactionRecordLength, b.begin());
    return DecodeTransaction(b);
}

}  // namespace tallybook::test
